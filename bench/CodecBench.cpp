// Decoding speed of the sentence codec, and proof that feeding bytes allocates nothing.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "link/FixedNumber.h"
#include "link/SentenceCodec.h"
#include "tools/ZeroCopyValueList.h"

namespace {

// Counts calls of the operator new below, from all threads. Relaxed increments are enough, as just
// the total matters and no other data is published through it.
std::atomic<long long> allocations{0};

}  // namespace

// Replaces the global operator for the whole program, so library code linked to it is counted as
// well. The standard array form calls this one by default, so arrays count too. Direct calls of
// malloc do not.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for exhausted memory, so a request for zero
  // bytes asks for one.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Must stay paired with the malloc above: memory from one allocator may not be released by
// another.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

std::vector<std::uint8_t> Sentence(SentenceType type, const std::vector<std::string>& fields) {
  return SentenceCodec::BuildSentenceFromList(type, fields);
}

enum class FieldKind { Names, ShortNumbers, LongNumbers };

// Names, values as instruments write them (a few decimals), or values with all 17 significant
// digits, which take the general number parser.
std::vector<std::string> Fields(const std::string& first, int count, FieldKind kind) {
  // The result holds count + 1 fields: "dev" with a count of 16 gives 17, the device first.
  std::vector<std::string> fields = {first};
  for (int i = 0; i < count; ++i) {
    double value = 1000.0 + i * 12.345;
    switch (kind) {
      case FieldKind::Names:
        fields.push_back("channel" + std::to_string(i));
        break;
      case FieldKind::ShortNumbers:
        fields.push_back(FixedNumber::Format(value, 3));
        break;
      case FieldKind::LongNumbers:
        // Dividing by three gives long fractions: the first value, 1000, becomes 333.333...
        fields.push_back(FixedNumber::Format(value / 3.0));
        break;
    }
  }
  return fields;
}

// Feeds a whole datagram in runs, as the protocol source does; the type of its last sentence.
SentenceType FeedDatagram(SentenceCodec& codec, std::span<const std::uint8_t> rest) {
  SentenceType last = SentenceType::None;
  // Ends only if Feed consumes at least one byte of a non-empty span on each call. Feed must also
  // set both outputs, which start uninitialized.
  while (!rest.empty()) {
    SentenceType type;
    std::size_t consumed;
    codec.Feed(rest, type, consumed);
    rest = rest.subspan(consumed);
    // A later run that completes no sentence reports None and must not erase the type already
    // found.
    if (type != SentenceType::None) last = type;
  }
  return last;
}

// state.range(0): 0 feeds byte by byte (AddByte), 1 feeds the datagram in runs (Feed, as the
// protocol source does).
void Decode(benchmark::State& state, SentenceCodec& codec, const std::vector<std::uint8_t>& frame,
            SentenceType expected) {
  long long sentences = 0;
  // Read after the caller has built the codec and the frame, so their allocations stay out of the
  // count.
  long long before = allocations.load();
  const bool runs = state.range(0) == 1;
  for (auto _ : state) {
    SentenceType last = SentenceType::None;
    if (runs) {
      last = FeedDatagram(codec, frame);
    } else {
      for (std::uint8_t byte : frame) {
        SentenceType type = codec.AddByte(byte);
        if (type != SentenceType::None) last = type;
      }
    }
    // The error stops the benchmark's loop after this pass; the rest of the pass still runs.
    if (last != expected) state.SkipWithError("frame did not decode");
    benchmark::DoNotOptimize(codec.values().data());
    ++sentences;
  }
  // Taken before the counters are filled, because adding entries to that map allocates.
  long long allocated = allocations.load() - before;
  state.counters["sentences/s"] =
      benchmark::Counter(static_cast<double>(sentences), benchmark::Counter::kIsRate);
  state.counters["bytes/sentence"] = static_cast<double>(frame.size());
  // Averaged over all sentences, so a one-time allocation in a long run shows as a tiny fraction,
  // while one per sentence shows as 1. With no sentences it reports 0 instead of dividing by zero.
  state.counters["allocs/sentence"] = sentences ? static_cast<double>(allocated) / sentences : 0;
}

void DecodeLsv16(benchmark::State& state, FieldKind kind) {
  SentenceCodec codec;
  codec.SetDeviceId("dev");
  // The names go in before Decode starts counting and timing, so the figures cover value lists
  // alone. Device and count match those of the list that follows.
  for (std::uint8_t byte : Sentence(SentenceType::LSN, Fields("dev", 16, FieldKind::Names))) {
    codec.AddByte(byte);
  }
  Decode(state, codec, Sentence(SentenceType::LSV, Fields("dev", 16, kind)), SentenceType::LSV);
}

void BM_CodecLsv16(benchmark::State& state) {
  DecodeLsv16(state, FieldKind::ShortNumbers);
}
BENCHMARK(BM_CodecLsv16)->Arg(0)->Arg(1);

void BM_CodecLsv16LongNumbers(benchmark::State& state) {
  DecodeLsv16(state, FieldKind::LongNumbers);
}
BENCHMARK(BM_CodecLsv16LongNumbers)->Arg(0)->Arg(1);

// The zero-copy upper bound on the same datagram, and the codec's share of it in one run.
void BM_ZeroCopyLsv16(benchmark::State& state) {
  auto frame = Sentence(SentenceType::LSV, Fields("dev", 16, FieldKind::ShortNumbers));
  std::array<double, 64> values{};
  long long sentences = 0;
  for (auto _ : state) {
    // All 16 values must be read, or the run is marked as failed; the array has room for 64.
    if (zerocopy::ReadValueList(frame, "dev", values) != 16) state.SkipWithError("no list");
    benchmark::DoNotOptimize(values.data());
    ++sentences;
  }
  state.counters["sentences/s"] =
      benchmark::Counter(static_cast<double>(sentences), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ZeroCopyLsv16);

void BM_CodecRva(benchmark::State& state) {
  SentenceCodec codec;
  codec.SetDeviceId("dev");
  // Unlike the list benchmarks, this one feeds no names first: the single value carries its name
  // in its own fields.
  Decode(state, codec, Sentence(SentenceType::RVA, {"dev", "temperature", "21.5"}),
         SentenceType::RVA);
}
BENCHMARK(BM_CodecRva)->Arg(0)->Arg(1);

// Bytes outside frames: the cost of noise on the port.
void BM_CodecNoise(benchmark::State& state) {
  SentenceCodec codec;
  std::vector<std::uint8_t> noise(1024, 'x');
  for (auto _ : state) {
    for (std::uint8_t byte : noise) benchmark::DoNotOptimize(codec.AddByte(byte));
  }
  // Each iteration feeds the whole 1024-byte buffer, so this yields a rate in bytes per second.
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * 1024);
}
BENCHMARK(BM_CodecNoise);

void BM_BuildCommand(benchmark::State& state) {
  for (auto _ : state) {
    // The result is built and destroyed within each pass, so the time includes its memory
    // handling.
    auto bytes = SentenceCodec::BuildSentence(SentenceType::ValueCommand, "T42", "speed", "2.5");
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_BuildCommand);

// Codec against the zero-copy bound on the same 16-value list, alternating in short rounds so both
// see the same machine; the best round of each counts.
void PrintShareOfZeroCopyBound() {
  using Clock = std::chrono::steady_clock;
  auto frame = Sentence(SentenceType::LSV, Fields("dev", 16, FieldKind::ShortNumbers));
  SentenceCodec codec;
  codec.SetDeviceId("dev");
  for (std::uint8_t byte : Sentence(SentenceType::LSN, Fields("dev", 16, FieldKind::Names))) {
    codec.AddByte(byte);
  }
  std::array<double, 64> values{};
  const int perRound = 20000;
  // Starting values in nanoseconds per round, meant to be beaten by the first round: 1e9 over
  // 20000 lists is 50000 ns per list, and a slower round would leave them in place.
  double bestCodec = 1e9, bestBound = 1e9;
  for (int round = 0; round < 40; ++round) {
    auto start = Clock::now();
    for (int i = 0; i < perRound; ++i) {
      // The codec and its names persist over all rounds, so only the decoding of value lists is
      // timed.
      benchmark::DoNotOptimize(FeedDatagram(codec, frame));
      benchmark::DoNotOptimize(codec.values().data());
    }
    auto middle = Clock::now();
    for (int i = 0; i < perRound; ++i) {
      benchmark::DoNotOptimize(zerocopy::ReadValueList(frame, "dev", values));
      benchmark::DoNotOptimize(values.data());
    }
    auto end = Clock::now();
    // The minimum is kept because interruptions by other work can only lengthen a round.
    bestCodec =
        std::min(bestCodec, std::chrono::duration<double, std::nano>(middle - start).count());
    bestBound = std::min(bestBound, std::chrono::duration<double, std::nano>(end - middle).count());
  }
  // Times are divided by the lists per round. The share is bound time over codec time, since speed
  // is the inverse of time: 50 ns against 100 ns prints 0.50.
  std::printf("16-value list: codec %.0f ns, zero-copy bound %.0f ns, codec speed / bound = %.2f\n",
              bestCodec / perRound, bestBound / perRound, bestBound / bestCodec);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Runs after the registered benchmarks, whichever of them a filter selects, and outside the
  // library's own reporting.
  PrintShareOfZeroCopyBound();
  return 0;
}
