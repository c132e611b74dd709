// SPDX-License-Identifier: GPL-3.0-or-later
// The OFX reader in a child process: its reading comes back whole, and a reader that crashes, never
// ends or throws leaves the program running with the outcome said.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "formats/OfxChildReading.h"

namespace {

// Installs readers written for the test through UseOfxReader, runs them with ReadOfxFileInChild
// and checks the outcome the calling program gets. One reader fills a whole reading, which is
// compared field by field with the same reading made in this process; the others crash, hang or
// throw. They ignore the path they are given, so "statement.ofx" need not exist. The installed
// reader is shared state, so the fixture puts ReadOfxWithLibofx back after each test.
TOfxReading ReadingOfEveryKind(const char*) {
    TOfxReading reading;
    reading.Parsed = true;
    reading.Securities["123456789"] = {"Fund \xC3\xA9", "HTMIX", "LARGESTOCK"};
    reading.Securities["987654321"] = {"", "", ""};
    // The middle position has no value at all, which must stay distinct from a value of zero, and
    // an empty Id that names no security.
    reading.Positions = {{"123456789", 4976.65, false}, {"", std::nullopt, true}, {"987654321", -0.0, false}};
    reading.Accounts = {TOfxAccountKind::Checking, TOfxAccountKind::Investment};
    return reading;
}

TOfxReading Crashing(const char*) {
    std::raise(SIGSEGV);
    return {};
}

TOfxReading NeverEnding(const char*) {
    // pause returns once a signal handler has run, so only the loop makes this reader truly
    // endless.
    for (;;) {
        ::pause();
    }
}

TOfxReading Throwing(const char*) { throw std::runtime_error("no module kestova-ofx.so"); }

class OfxChildReadingTest : public testing::Test {
protected:
    void TearDown() override { UseOfxReader(&ReadOfxWithLibofx); }
};

TEST_F(OfxChildReadingTest, TheReadingComesBackWhole) {
    UseOfxReader(&ReadingOfEveryKind);
    const TOfxChildReading child = ReadOfxFileInChild("statement.ofx", OfxReadingDeadline);
    ASSERT_EQ(child.Outcome, TOfxChildOutcome::Read);
    const TOfxReading expected = ReadingOfEveryKind("");
    EXPECT_TRUE(child.Reading.Parsed);
    ASSERT_EQ(child.Reading.Securities.size(), expected.Securities.size());
    for (const auto& [id, security] : expected.Securities) {
        const TOfxSecurity& read = child.Reading.Securities.at(id);
        EXPECT_EQ(read.Name, security.Name);
        EXPECT_EQ(read.Ticker, security.Ticker);
        EXPECT_EQ(read.AssetClass, security.AssetClass);
    }
    // An ASSERT, because the loop below indexes both lists and would run past the end of a shorter
    // one.
    ASSERT_EQ(child.Reading.Positions.size(), expected.Positions.size());
    for (std::size_t i = 0; i < expected.Positions.size(); ++i) {
        EXPECT_EQ(child.Reading.Positions[i].Id, expected.Positions[i].Id);
        EXPECT_EQ(child.Reading.Positions[i].Value, expected.Positions[i].Value);
        EXPECT_EQ(child.Reading.Positions[i].Short, expected.Positions[i].Short);
    }
    EXPECT_EQ(child.Reading.Accounts, expected.Accounts);
}

struct TFailingCase {
    const char* Name;
    TOfxReader Reader;
    TOfxChildOutcome Outcome;
};

class FailingReaderTest : public OfxChildReadingTest, public testing::WithParamInterface<TFailingCase> {};

TEST_P(FailingReaderTest, LeavesTheProgramRunning) {
    UseOfxReader(GetParam().Reader);
    // The short deadline bounds the wait for NeverEnding. Crashing has to come back as Failed and
    // not TooSlow, so its death must be noticed before the 300 ms are over.
    EXPECT_EQ(ReadOfxFileInChild("statement.ofx", std::chrono::milliseconds(300)).Outcome, GetParam().Outcome);
}

INSTANTIATE_TEST_SUITE_P(Readers, FailingReaderTest,
                         testing::Values(TFailingCase{"Crashing", &Crashing, TOfxChildOutcome::Failed},
                                         TFailingCase{"NeverEnding", &NeverEnding, TOfxChildOutcome::TooSlow}),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST_F(OfxChildReadingTest, WhatTheReaderThrowsIsThrownHere) {
    UseOfxReader(&Throwing);
    try {
        ReadOfxFileInChild("statement.ofx", OfxReadingDeadline);
        // Reached only when the call returns normally; an exception of another type passes the
        // catch and fails the test too.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "no module kestova-ofx.so");
    }
}

} // namespace
