// fake-instrument: feeds a running Quillet with sentences, as an instrument on the network would.
//
//   fake-instrument --port 50005 --names A,B --values 1,2 --rate 20
//
// Sends the names once a second and the values `rate` times a second (moving gently around the
// given values unless --steady), prints every reply that arrives on port + 1 and acknowledges
// queries, until interrupted or --count value lists have gone out.

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "link/FixedNumber.h"
#include "link/SentenceCodec.h"
#include "link/SettingsText.h"
#include "tools/FakeInstrument.h"

namespace {

// Set by the signal handler and read once per round of the send loop, so a stop may first wait out
// the current sleep. The loop then ends normally, which prints the total and lets the instrument
// join its listener.
std::atomic<bool> interrupted{false};

void OnSignal(int) {
  interrupted = true;
}

// Empty parts are kept: "A,,B" gives three parts and "A," gives two. Empty text gives no part at
// all.
std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  for (;;) {
    std::size_t comma = text.find(',');
    parts.emplace_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return parts;
    text.remove_prefix(comma + 1);
  }
}

// Returns the exit status for main: 0 when help was asked for, 2 for a mistake in the options.
// Failures while running end with 1 instead.
int Usage(const char* why) {
  if (why) std::cerr << "fake-instrument: " << why << "\n";
  std::cerr << "usage: fake-instrument [--port N] [--host IPv4] [--device ID] [--names A,B,...]\n"
               "                       [--values 1,2,...] [--rate HZ] [--count N] [--steady]\n"
               "                       [--item NAME=VALUE] [--notice TEXT] [--quiet]\n"
               "defaults: --port 50005 --host 127.0.0.1 --device 1 --names A,B --values 1,2 "
               "--rate 10\n";
  return why ? 2 : 0;
}

// The 0 byte that ends a sentence shows as \x00. A backslash is printed unchanged, so the text is
// for reading and cannot always be turned back into the bytes.
std::string Printable(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    if (byte >= 0x20 && byte < 0x7F) {
      text += static_cast<char>(byte);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      text += escaped;
    }
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 50005;
  std::string host = "127.0.0.1";
  std::string device = "1";
  std::vector<std::string> names = {"A", "B"};
  std::vector<double> values = {1, 2};
  double rate = 10;
  long long count = -1;
  bool steady = false;
  bool quiet = false;
  std::vector<std::pair<std::string, std::string>> items;
  std::vector<std::string> notices;

  for (int i = 1; i < argc; ++i) {
    std::string_view option = argv[i];
    // Moves i on to the value, so the for loop does not take that value for an option; null when
    // the arguments have run out.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (option == "--help" || option == "-h") return Usage(nullptr);
    if (option == "--steady") {
      steady = true;
    } else if (option == "--quiet") {
      quiet = true;
    } else {
      const char* value = next();
      if (!value) return Usage("missing value after an option");
      if (option == "--port") {
        auto parsed = ParseDecimalInt(value);
        // 65535 is accepted although it leaves no port for replies; the tool then reports that it
        // is not listening and still sends.
        if (!parsed || *parsed < 1 || *parsed > 65535) return Usage("--port takes 1 to 65535");
        port = *parsed;
      } else if (option == "--host") {
        host = value;
      } else if (option == "--device") {
        device = value;
      } else if (option == "--names") {
        names = SplitList(value);
      } else if (option == "--values") {
        values.clear();
        for (const std::string& part : SplitList(value)) {
          auto number = FixedNumber::Parse(part);
          if (!number) return Usage("--values takes numbers written with \".\"");
          values.push_back(*number);
        }
      } else if (option == "--rate") {
        auto number = FixedNumber::Parse(value);
        // The lower bound keeps 1 / rate finite and positive, and the upper one keeps the period
        // at 1 microsecond or more.
        if (!number || *number <= 0 || *number > 1e6) return Usage("--rate takes 0 < HZ <= 1e6");
        rate = *number;
      } else if (option == "--count") {
        auto parsed = ParseDecimalInt(value);
        if (!parsed || *parsed < 0) return Usage("--count takes a whole number >= 0");
        count = *parsed;
      } else if (option == "--item") {
        std::string_view pair = value;
        // Split at the first '=', so "a=b=c" gives the name "a" and the value "b=c".
        std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) return Usage("--item takes NAME=VALUE");
        items.emplace_back(std::string(pair.substr(0, equals)),
                           std::string(pair.substr(equals + 1)));
      } else if (option == "--notice") {
        notices.emplace_back(value);
      } else {
        return Usage("unknown option");
      }
    }
  }
  // Checked after all options are read, so their order is free. Three names given without --values
  // fail here against the two default values.
  if (names.size() != values.size()) return Usage("--names and --values need as many entries");

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // The host text is not checked among the options; a bad one throws at the first send and ends
  // the run with status 1.
  try {
    FakeInstrument instrument(port, true, host);
    if (!instrument.listening()) {
      std::cerr << "fake-instrument: not listening for replies on port " << port + 1 << ": "
                << instrument.listenError() << "\n";
    }
    std::cerr << "fake-instrument: device " << device << " sending to " << host << ":" << port
              << " from port " << instrument.senderPort() << "\n";

    using Clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    const auto start = Clock::now();
    auto next_tick = start;
    auto next_names = start;
    std::size_t replies_seen = 0;
    long long sent = 0;
    while (!interrupted && (count < 0 || sent < count)) {
      auto now = Clock::now();
      // next_names begins at start, so the first round sends the names ahead of any values. Items
      // and notices go out again with them each time.
      if (now >= next_names) {
        instrument.SendNames(device, names);
        for (const auto& [name, text] : items) {
          instrument.SendSentence(SentenceType::RVA, {device, name, text});
        }
        for (const std::string& notice : notices) {
          instrument.SendSentence(SentenceType::RCM, {device, notice});
        }
        // Counted from now and not from the missed time, so a stall is followed by one set of
        // names, not a burst.
        next_names = now + std::chrono::seconds(1);
      }
      // A fresh copy each round, so the swing is applied to the given values and does not add up.
      std::vector<double> shown = values;
      if (!steady) {
        double t = std::chrono::duration<double>(now - start).count();
        for (std::size_t i = 0; i < shown.size(); ++i) {
          // A tenth of the value but at least 1: 50 moves between 45 and 55, and 2 between 1 and
          // 3. The index shifts the phase so that channels do not move in step.
          double swing = std::max(1.0, std::fabs(shown[i]) * 0.1);
          shown[i] += swing * std::sin(t * 0.5 + static_cast<double>(i));
        }
      }
      instrument.SendValues(device, shown);
      ++sent;

      // Replies: print them, and acknowledge every query so the link shows as healthy.
      auto received = instrument.Received();
      // Received returns everything since the start, so replies_seen marks where the new datagrams
      // begin.
      for (; replies_seen < received.size(); ++replies_seen) {
        const auto& reply = received[replies_seen];
        if (!quiet) std::cout << "reply: " << Printable(reply) << std::endl;
        // A new reader for each datagram, so a sentence cut short in one cannot run on into the
        // next.
        SentenceCodec reader(1);
        SentenceType type = SentenceType::None;
        for (std::uint8_t byte : reply) {
          SentenceType done = reader.AddByte(byte);
          if (done != SentenceType::None) type = done;
        }
        if (type == SentenceType::CHK) instrument.SendSentence(SentenceType::ACK, {device});
      }
      // Stepped from the planned time and not from now, so the time spent sending does not lower
      // the rate. After a delay sleep_until returns at once until the rounds have caught up.
      next_tick += period;
      std::this_thread::sleep_until(next_tick);
    }
    std::cerr << "fake-instrument: " << sent << " value lists sent\n";
  } catch (const std::exception& error) {
    std::cerr << "fake-instrument: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
