// Cost of the web transport on the frame loop: poll() runs every frame, with or without
// requests in flight, so its price per call is what a frame pays.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "host/curl_web_transport.h"

namespace {

// Accepts connections and never answers, so requests stay in flight for as long as we like.
class SilentServer {
  public:
    SilentServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        listen(listener_, 256);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd p{listener_, POLLIN, 0};
                if (::poll(&p, 1, 20) > 0) {
                    const int fd = accept(listener_, nullptr, nullptr);
                    if (fd >= 0) held_.push_back(fd);
                }
            }
        });
    }
    ~SilentServer() {
        stop_ = true;
        thread_.join();
        for (int fd : held_) close(fd);
        close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::vector<int> held_;
    std::thread thread_;
};

void BM_PollWithRequestsInFlight(benchmark::State& state) {
    SilentServer server;
    host::CurlWebTransport web(
        host::CurlTransportOptions{std::chrono::seconds(10), std::chrono::seconds(60)});
    std::vector<std::shared_ptr<platform::WebRequest>> requests;
    for (int i = 0; i < state.range(0); ++i) requests.push_back(web.get(server.url()));
    // Let the connections be set up so what is measured is the steady waiting state.
    for (int i = 0; i < 50; ++i) {
        web.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) web.poll();
    state.counters["pending"] = web.pending();
}
BENCHMARK(BM_PollWithRequestsInFlight)->Arg(0)->Arg(1)->Arg(16)->Arg(64);

void BM_FileRequestRoundTrip(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "web_bench_file.xml";
    std::ofstream(path, std::ios::binary) << std::string(static_cast<size_t>(state.range(0)), 'x');
    host::CurlWebTransport web;
    for (auto _ : state) {
        auto request = web.get("file://" + path.string());
        web.poll();
        benchmark::DoNotOptimize(request->body.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(path);
}
BENCHMARK(BM_FileRequestRoundTrip)->Arg(4 << 10)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
