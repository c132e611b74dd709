// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact sums kept by GMP: a library of their own (kestova_exact_sums), which only a program that
// keeps them in process links, and the exact-sum module of kestova-cli.
#include <memory>

#include "optimizer/ExactSums.h"

std::unique_ptr<IExactSums> NewGmpSums();
