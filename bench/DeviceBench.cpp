// SPDX-License-Identifier: GPL-3.0-or-later
// The device path over a real pseudo-terminal: tools/jumpmat-emulator answers each request
// with a line, the link polls the tty at the frame's input step and the reading routine hands
// the line to OnDataReceive. Two figures matter more than time here:
//   frames_to_delivery  frames run, once the answer is readable, until OnDataReceive is raised
//                       (1: the first frame after the bytes arrive delivers them; worst case)
//   allocs_per_frame    heap allocations of one frame of a connected, idle reading routine
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "device/BluetoothManager.h"
#include "device/BluetoothReader.h"
#include "support/EmulatorProcess.h"
#include "platform/link/LinkAdapter.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Every allocation of the process is counted; the figures read the count around a frame.
// Not inlined, so the compiler does not pair the malloc here with the frees below.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return ::operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Quenda;
using Quenda::Platform::LinkAdapter;
using Quenda::Platform::LinkDevice;
using Quenda::Platform::Runtime;
using Quenda::Testing::EmulatorProcess;

constexpr float FrameTime = 1.0f / 60.0f;

// A runtime with the link attached, the reader, and a device connected to an emulator that
// answers every request at once.
class Bench {
public:
    Bench() {
        Platform::Log::SetStderr(false);
        Runtime::ResetForTests();
        LinkAdapter::ResetForTests();
        BluetoothReader::ResetForTests();
        LinkAdapter::AttachTo(Runtime::Instance());
        BluetoothReader::EnsureInstance(Runtime::Instance());
        device_ = LinkAdapter::OpenPath(emulator_.slavePath());
        BluetoothManager::PrepararDispositivo(*device_);
        device_->connect();
        for (int i = 0; i < 1000 && !device_->isReceiving(); ++i) Frame();
        // Let the routine reach its steady state before anything is counted.
        for (int i = 0; i < 10; ++i) Frame();
    }
    ~Bench() {
        device_->close();
        Frame();
        device_.reset();
        LinkAdapter::ResetForTests();
        Runtime::ResetForTests();
        BluetoothReader::ResetForTests();
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    static void Frame() { Runtime::Instance().Frame(FrameTime); }
    LinkDevice& device() { return *device_; }
    bool receiving() const { return device_ && device_->isReceiving(); }

private:
    EmulatorProcess emulator_{{"--delay", "0", "--answer", "0.41"}};
    std::shared_ptr<LinkDevice> device_;
};

void BM_DeviceLineLatency(benchmark::State& state) {
    Bench bench;
    if (!bench.receiving()) {
        state.SkipWithError("the emulator's pty did not connect");
        return;
    }
    bool delivered = false;
    const int listener = BluetoothReader::OnDataReceive.Add([&delivered](const std::string&) { delivered = true; });
    int worst = 0;
    long total = 0;
    for (auto _ : state) {
        delivered = false;
        bench.device().send({'1', '\n'});
        // The request leaves at the next input step; the answer is then given ample time to be
        // readable before the frame that should deliver it begins.
        do Bench::Frame();
        while (bench.device().pendingOutput() > 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        int frames = 0;
        while (!delivered && frames < 100) {
            Bench::Frame();
            ++frames;
        }
        worst = std::max(worst, frames);
        total += frames;
    }
    BluetoothReader::OnDataReceive.Remove(listener);
    state.counters["frames_to_delivery"] = static_cast<double>(worst);
    state.counters["mean_frames"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}

void BM_DeviceIdleFrame(benchmark::State& state) {
    Bench bench;
    if (!bench.receiving()) {
        state.SkipWithError("the emulator's pty did not connect");
        return;
    }
    const long before = allocations.load();
    for (auto _ : state) Bench::Frame();
    const long during = allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(during) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_DeviceLineLatency)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceIdleFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
