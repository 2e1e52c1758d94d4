#!/usr/bin/env bash
# Draws the README's screenshots (docs/screenshots/) from a headless run of the
# game, through the same drawing code as the window.
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/screenshots
mkdir -p "$out"
script=$(mktemp)
# Plays $script from a fresh data folder over the sample server; arguments go to busgame run.
# The phone's date is fixed unless the arguments give one, so the pictures come out byte for
# byte the same on any day: drawing them again changes the tree only when the drawing or the
# game did.
# The runs serve the sample documents on their fixed port; in a network namespace of their own
# (where the machine allows one) they cannot meet another run's server there.
isolated() {
    if unshare -rn true 2>/dev/null; then
        unshare -rn sh -c 'ip link set lo up 2>/dev/null; exec "$@"' sh "$@"
    else
        "$@"
    fi
}
play() {
    local data_dir date=(--date 2026-03-02)
    [[ " $* " == *" --date "* ]] && date=()
    data_dir=$(mktemp -d)
    isolated ./build/bin/busgame run --quiet --serve-config --data-dir "$data_dir" \
        --script "$script" "${date[@]}" "$@"
    rm -rf "$data_dir"
}
# A first visit up to the main menu: consent, the start-up, then the privacy, welcome and
# rate-us panels out of the way (the daily reward is left open).
first_visit='until-scene Consent 5
autopilot on
until-scene Main_Menu 60
autopilot off
frames 30
press Main_Menu/PrivacyPanel/Close
press Main_Menu/WelcomePanel/Collect
press Main_Menu/RatePanel/RateLater'
# The window draws every frame and sees the passengers start for the bus door; a
# script's pictures see only their own moments, so a picture is taken each second
# while the ring fills (into a scratch file) and the boarding is seen from its start.
scratch=$(mktemp --suffix=.png)
watch_boarding() {
  for _ in 1 2 3 4 5 6 7 8; do printf 'seconds 1\nscreenshot %s\n' "$scratch"; done
}
cat > "$script" <<SCRIPT
until-scene Consent 5
frames 20
screenshot $out/consent.png
autopilot on
until-scene Splash 20
autopilot off
frames 40
screenshot $out/new-game-dialog.png
dialog cancel
seconds 1.2
frames 20
screenshot $out/house-ad.png
press FullScreenHouseAd/Close
frames 20
screenshot $out/start-up.png
autopilot on
until-scene Main_Menu 60
autopilot off
frames 30
press Main_Menu/PrivacyPanel/Close
press Main_Menu/WelcomePanel/Collect
press Main_Menu/RatePanel/RateLater
press Main_Menu/DailyRewardPanel/Close
frames 10
screenshot $out/main-menu.png
press Main_Menu/MenuPanel/Play
until-scene Level_Selection 5
frames 10
press Level_Selection/Penal_playerSelection/Next
frames 10
screenshot $out/vehicle-selection.png
press Level_Selection/Penal_playerSelection/Previous
frames 5
press Level_Selection/Penal_playerSelection/Play
until-scene Level_Selection 5
frames 10
screenshot $out/level-grid.png
autopilot on
until-scene Gameplay 60
until-log "3.15" 60
frames 60
screenshot $out/mission-parking.png
$(watch_boarding)
seconds 2.5
screenshot $out/mission-boarding.png
seconds 10
screenshot $out/mission-driving.png
until-log "Level PLus ho raha hy" 120
frames 90
screenshot $out/success.png
quit
SCRIPT
play

# The ads as the window draws them, with every network filling: the main
# menu's banner, then the "selection" interstitial a paused mission asks for
# after its delay.
cat > "$script" <<SCRIPT
$first_visit
press Main_Menu/DailyRewardPanel/Close
seconds 3
screenshot $out/ad-banner.png
autopilot on
until-scene Gameplay 30
until-log "3.15" 60
autopilot off
press Canvas/Pause
seconds 4
screenshot $out/ad-interstitial.png
quit
SCRIPT
play --ad-profile all-fill

# The layout with every network filling: the splash with the medium rectangle standing in for
# its native ad, the privacy panel over the first menu clear of the banner, the welcome panel
# over its dimmed backdrop, and a paused mission without its driving controls.
cat > "$script" <<SCRIPT
until-scene Consent 5
autopilot on
until-scene Splash 20
seconds 14
screenshot $out/splash-medium-rectangle.png
until-scene Main_Menu 60
autopilot off
frames 30
screenshot $out/privacy-panel.png
press Main_Menu/PrivacyPanel/Close
frames 3
screenshot $out/welcome-panel.png
quit
SCRIPT
play --ad-profile all-fill

# The greeting a first visit gets, up to the daily-reward calendar, and a
# rewarded video playing from the coin shop.
cat > "$script" <<SCRIPT
$first_visit
frames 10
screenshot $out/daily-reward.png
press Main_Menu/DailyRewardPanel/Claim
press Main_Menu/DailyRewardPanel/Close
seconds 2
press Main_Menu/MenuPanel/Shop
press Main_Menu/WatchVideo/Watch
seconds 6
screenshot $out/coin-shop-video.png
quit
SCRIPT
play --ad-profile all-fill --date 2026-06-01
# A mission in each district, and the traffic met where the four meet: each level played
# from its grid button by the autopilot, from a data folder a first run made, with every
# level opened in its store.
play_level() {
    local level=$1 wait=$2 picture=$3 data_dir
    data_dir=$(mktemp -d)
    isolated ./build/bin/busgame run --quiet --autopilot --offline --data-dir "$data_dir" \
        --date 2026-03-02 >/dev/null
    python3 - "$data_dir/settings.sqlite" <<'PY'
import sqlite3, sys
store = sqlite3.connect(sys.argv[1])
store.execute("UPDATE settings SET int_value = 10 WHERE key = 'UnlockedLevel'")
store.commit()
PY
    cat > "$script" <<SCRIPT
autopilot on
until-scene Level_Selection 120
autopilot off
frames 20
press Level_Selection/Penal_playerSelection/Play
frames 20
press Level_Selection/penal_levelselection/Levels/Level_$level/Open/Button
until-scene Gameplay 30
autopilot on
seconds $wait
screenshot $out/$picture
quit
SCRIPT
    isolated ./build/bin/busgame run --quiet --offline --ad-profile no-fill \
        --data-dir "$data_dir" --date 2026-03-02 --script "$script"
    rm -rf "$data_dir"
}
play_level 0 15 mission-industrial.png
play_level 3 15 mission-suburb.png
play_level 8 15 mission-centre.png
play_level 5 46 mission-seaside.png
play_level 1 29 mission-traffic.png
rm -f "$script" "$scratch"
ls -l "$out"
