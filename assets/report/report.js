// Draws the run's document (the JSON `adcfg simulate --json` prints) as charts.
//
// CHARTS is the one place that says which figures are drawn: each entry names
// where its values sit in a side's figures ('figures' of a run, 'a' and 'b' of
// a comparison). A new figure in the document is drawn by adding an entry here.
// Every chart keeps the numbers it was given in its figure's data-values, as
// the document holds them (shares as 0..1), so what is drawn can be checked
// against the document.
'use strict';

const CHARTS = [
  {id: 'revenue', title: 'Estimated revenue by network ($)', over: 'networks',
   values: [{label: 'revenue', path: 'revenue'}]},
  {id: 'impressions', title: 'Impressions by network', over: 'networks',
   values: [{label: 'shows', path: 'shows/total'}]},
  {id: 'fill-rate', title: 'Fill rate seen by network', over: 'networks', share: true,
   values: [{label: 'fill rate', path: 'fill_rate'}]},
  {id: 'first-ad', title: 'Time to first full-screen ad (sessions per bin)',
   histogram: 'first_ad_histogram'},
  {id: 'placements', title: 'Requests \u2192 shows \u2192 fallbacks by placement',
   over: 'placements', wide: true,
   values: [{label: 'requests', path: 'requests'}, {label: 'shows', path: 'shows/total'},
            {label: 'fallbacks', path: 'fallbacks/total'}]},
];

// The headline figures above the charts.
const SUMMARY = [
  ['sessions', 'sessions'], ['seconds played per session', 'seconds_per_session'],
  ['estimated revenue ($)', 'revenue'], ['revenue per session ($)', 'revenue_per_session'],
  ['time to first full-screen ad (s)', 'first_ad_seconds'],
  ['personalised requests', 'personalised_share', true],
];

// With --compare, the changes drawn as a share of side a, each with its interval ('*' stands
// for every network or placement).
const CHANGES = ['revenue', 'revenue_per_session', 'first_ad_seconds', 'personalised_share',
                 'networks/*/revenue', 'networks/*/shows/total', 'networks/*/fill_rate',
                 'placements/*/shows/total'];

const SIDE_COLOURS = {figures: '#4e79a7', a: '#4e79a7', b: '#f28e2b'};
const SERIES_COLOURS = ['#4e79a7', '#59a14f', '#e15759', '#b07aa1', '#76b7b2'];

function at(object, path) {
  let value = object;
  for (const key of path.split('/')) {
    if (value === null || typeof value !== 'object' || !(key in value)) return null;
    value = value[key];
  }
  return value;
}

function sidesOf(doc) {
  return doc.figures ? ['figures'] : ['a', 'b'];
}

function element(tag, attributes, text) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attributes || {})) e.setAttribute(k, v);
  if (text !== undefined) e.textContent = text;
  return e;
}

function percent(v) {
  return v === null ? '-' : (v * 100).toFixed(1) + '%';
}

function number(v) {
  if (v === null || v === undefined) return '-';
  return Number.isInteger(v) ? String(v) : v.toFixed(Math.abs(v) < 1 ? 4 : 2);
}

// A canvas in a figure of its own; the figure carries what the chart was given.
function figure(id, caption, wide, height) {
  const f = element('figure', {'data-chart': id, class: wide ? 'wide' : ''});
  const canvas = element('canvas', {width: wide ? 1176 : 560, height: height || 300});
  f.appendChild(canvas);
  if (caption) f.appendChild(element('figcaption', {}, caption));
  document.getElementById('charts').appendChild(f);
  return {figure: f, canvas: canvas};
}

function draw(place, config, values) {
  config.options = Object.assign({animation: false, responsive: false}, config.options);
  const chart = new Chart(place.canvas, config);
  place.figure.dataset.values = JSON.stringify(values);
  // The pixels the chart painted: none would mean it was made but not drawn.
  const pixels = place.canvas.getContext('2d')
      .getImageData(0, 0, place.canvas.width, place.canvas.height).data;
  let painted = 0;
  for (let i = 3; i < pixels.length; i += 4) if (pixels[i] > 0) ++painted;
  place.figure.dataset.painted = painted;
  return chart;
}

function titled(text, share) {
  const options = {plugins: {title: {display: true, text: text}}, scales: {y: {beginAtZero: true}}};
  if (share) options.scales.y.ticks = {callback: v => Math.round(v * 100) + '%'};
  return options;
}

function barChart(doc, spec) {
  const sides = sidesOf(doc);
  const labels = [];
  for (const side of sides)
    for (const name of Object.keys(doc[side][spec.over] || {}))
      if (!labels.includes(name)) labels.push(name);
  const series = [];
  spec.values.forEach((value, i) => {
    for (const side of sides)
      series.push({
        label: sides.length > 1 ? side + ': ' + value.label : value.label, side: side,
        path: value.path,
        data: labels.map(name => at(doc[side], spec.over + '/' + name + '/' + value.path)),
        // Several values: a colour each, side b the same paler; one value: a colour a side.
        colour: spec.values.length > 1
                    ? SERIES_COLOURS[i % SERIES_COLOURS.length] + (side === 'b' ? '88' : '')
                    : SIDE_COLOURS[side],
      });
  });
  const datasets = series.map(s => ({label: s.label, data: s.data, backgroundColor: s.colour}));
  draw(figure(spec.id, '', spec.wide), {type: 'bar', data: {labels: labels, datasets: datasets},
                                       options: titled(spec.title, spec.share)},
       {labels: labels, series: series.map(s => ({label: s.label, side: s.side, path: s.path,
                                                  data: s.data}))});
}

function histogramChart(doc, spec) {
  const sides = sidesOf(doc);
  const first = doc[sides[0]][spec.histogram];
  if (!first) return;
  const labels = first.bins_seconds.map(b => b[1] === null ? b[0] + ' s +' : b[0] + '\u2013' + b[1] + ' s');
  const series = sides.map(side => ({label: sides.length > 1 ? side : 'sessions', side: side,
                                     data: doc[side][spec.histogram].sessions}));
  const without = sides.map(side => (sides.length > 1 ? side + ': ' : '') +
                                    doc[side][spec.histogram].without_full_screen_ad).join(', ');
  draw(figure(spec.id, 'sessions without a full-screen ad: ' + without),
       {type: 'bar', data: {labels: labels, datasets: series.map(s => ({
          label: s.label, data: s.data, backgroundColor: SIDE_COLOURS[s.side],
          barPercentage: 1, categoryPercentage: sides.length > 1 ? 0.9 : 1}))},
        options: titled(spec.title)},
       {labels: labels, series: series});
}

// Every path of CHANGES the document has a change for, '*' spelled out.
function changedPaths(doc) {
  const out = [];
  for (const pattern of CHANGES) {
    const parts = pattern.split('/*/');
    if (parts.length === 1) {
      if (at(doc.changes, pattern)) out.push(pattern);
      continue;
    }
    for (const name of Object.keys(doc.changes[parts[0]] || {}))
      if (at(doc.changes, parts[0] + '/' + name + '/' + parts[1]))
        out.push(parts[0] + '/' + name + '/' + parts[1]);
  }
  return out;
}

// The interval the document gives for a change (a change is marked when it leaves 0).
function intervalOf(change) {
  return change.interval;
}

function changeChart(doc) {
  const level = Math.round((doc.interval_level || 0.95) * 100);
  const labels = [], change = [], interval = [];
  for (const path of changedPaths(doc)) {
    const a = at(doc.a, path), c = at(doc.changes, path);
    if (a === null || a === 0) continue;  // no share of nothing
    const [low, high] = intervalOf(c);
    labels.push(path + (c.marked ? ' *' : ''));
    change.push(c.change / a * 100);
    interval.push([low / a * 100, high / a * 100]);
  }
  const caption = 'change b \u2212 a in % of a; bars: the ' + level + '% interval of the ' +
      'per-session differences (a change is marked * when its bar leaves 0)';
  // Past 100 % the axis is cut, so a change from almost nothing does not flatten the rest; the
  // table under the chart has every change in full.
  const scale = {min: -100, max: 100, ticks: {callback: v => v + '%'}};
  draw(figure('changes', caption + '; the axis is cut at \u00b1100%', true, 80 + 24 * labels.length), {
    type: 'bar',
    data: {labels: labels, datasets: [
      {type: 'line', label: 'change (%)', data: change, showLine: false, pointRadius: 4,
       backgroundColor: '#222', borderColor: '#222'},
      {label: 'interval (%)', data: interval, backgroundColor: 'rgba(242,142,43,0.5)'}]},
    options: {indexAxis: 'y', scales: {x: scale},
              plugins: {title: {display: true, text: 'Changes, b against a'}}},
  }, {labels: labels, series: [{label: 'change', data: change}, {label: 'interval', data: interval}]});
  changeTable(doc);
}

// Every change the document holds, as a table under the chart.
function changeTable(doc) {
  const table = element('table', {id: 'change-table'});
  const head = element('tr');
  for (const h of ['figure', 'a', 'b', 'change', 'standard error', 'marked'])
    head.appendChild(element('th', {}, h));
  table.appendChild(head);
  (function walk(node, path) {
    if ('change' in node && typeof node.change === 'number') {
      const row = element('tr', {'data-path': path, class: node.marked ? 'marked' : ''});
      for (const v of [path, number(at(doc.a, path)), number(at(doc.b, path)), number(node.change),
                       number(node.standard_error), node.marked ? '*' : ''])
        row.appendChild(element('td', {}, v));
      table.appendChild(row);
      return;
    }
    for (const [k, v] of Object.entries(node)) walk(v, path ? path + '/' + k : k);
  })(doc.changes, '');
  const f = element('figure', {class: 'wide', 'data-table': 'changes'});
  const details = element('details');
  details.appendChild(element('summary', {}, 'Every change (' + (table.rows.length - 1) +
                                              ' figures; * marked)'));
  details.appendChild(table);
  f.appendChild(details);
  document.getElementById('charts').appendChild(f);
}

function summary(doc) {
  const sides = sidesOf(doc);
  const table = element('table', {id: 'summary'});
  const head = element('tr');
  head.appendChild(element('th', {}, ''));
  for (const side of sides) head.appendChild(element('th', {}, side === 'figures' ? '' : side));
  table.appendChild(head);
  for (const [label, path, share] of SUMMARY) {
    const row = element('tr', {'data-path': path});
    row.appendChild(element('td', {}, label));
    for (const side of sides) {
      const v = at(doc[side], path);
      row.appendChild(element('td', {}, share ? percent(v) : number(v)));
    }
    table.appendChild(row);
  }
  const f = element('figure', {class: 'wide', 'data-table': 'summary'});
  f.appendChild(table);
  document.getElementById('charts').appendChild(f);
}

function drawReport(doc) {
  const run = doc.run;
  const title = 'adcfg simulate: ' + doc.sessions_run + ' sessions of ' + run.minutes + ' min';
  document.title = title;
  document.getElementById('title').textContent = title;
  document.getElementById('run').textContent =
      'documents ' + run.docs.join(' ') +
      (run.compare.length ? ' (a) against ' + run.compare.join(' ') + ' (b)' : '') +
      ', profile ' + run.ad_profile + ', seed ' + run.seed + ', phones dated ' + run.date;
  summary(doc);
  for (const spec of CHARTS) {
    if (spec.histogram) histogramChart(doc, spec);
    else barChart(doc, spec);
  }
  if (doc.changes) changeChart(doc);
  document.documentElement.dataset.status = 'drawn';
}
