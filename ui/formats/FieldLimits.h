#pragma once
// What a portfolio's fields take, as create and import check a value before anything is written:
// amounts in whole dollars and minimums from 0 to LargestAmount, shares from 0 to 100, returns from
// -100 to 100, names of at most 30 characters that a portfolio file can store, and at most
// MaxAnalysedFunds funds, so that every file written can be analysed. Each check gives the problem
// as the end of a message ("must lie between 0 and 100"), or nothing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr double LowestReturn = -100.0;
inline constexpr double HighestReturn = 100.0;
inline constexpr double LowestShare = 0.0;
inline constexpr double HighestShare = 100.0;

// value in low..high; a NaN lies nowhere.
std::optional<std::string> RangeProblem(double value, double low, double high);

// A name that is too long or holds a character the file cannot store.
std::optional<std::string> ShortTextProblem(std::string_view text, std::size_t capacity);

// "at most N funds, the most that an analysis can take", N being MaxAnalysedFunds.
std::string MostFundsText();
