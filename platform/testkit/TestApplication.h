#pragma once

#include <chrono>
#include <functional>

#include <gtest/gtest.h>
#include <QApplication>
#include <QLocale>

// The regional form numbers take in tests, whatever the machine's locale: the C locale ("." as
// decimal point, "e" in exponents). Every program that links this kit starts with it as the
// default locale (TestLocale.cpp); a test about another locale sets that one itself and puts this
// one back.
QLocale TestLocale();

// One QApplication for the whole test program, offscreen unless the environment says otherwise.
QApplication& EnsureTestApplication();

// Runs Qt's pending events (posted events, deferred deletes, zero-length timers).
void ProcessEvents();

// Processes events until the condition holds or the deadline passes; returns the condition.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = std::chrono::seconds(10));

// Base fixture for tests with widgets: makes sure the application exists and flushes deferred
// deletions after each test.
class QtTestBase : public ::testing::Test {
 protected:
  QtTestBase() { EnsureTestApplication(); }
  ~QtTestBase() override { ProcessEvents(); }
};
