// SPDX-License-Identifier: GPL-3.0-or-later
// An objective row's kept entering choice against ChooseColumn's scan of the same row, through
// changes and dropped candidates, with many equal values.
#include "optimizer/ObjectiveRow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "RecordingMessages.h"
#include "optimizer/SimplexSolver.h"

namespace {

// ChooseColumn of the reference steps on a one-row tableau holding cells.
TColumnChoice ReferenceChoice(const std::vector<Real6>& cells, const std::vector<std::int32_t>& candidates) {
    TRecordingMessages messages;
    TSimplexSolver solver(messages);
    solver.Tableau.SetSize(1, int(cells.size()));
    for (std::size_t c = 0; c < cells.size(); ++c) {
        solver.Tableau.Put(1, int(c) + 1, cells[c]);
    }
    TIntegers list;
    list.Resize(int(candidates.size()));
    for (std::size_t j = 0; j < candidates.size(); ++j) {
        list.Put(int(j) + 1, candidates[j]);
    }
    return solver.ChooseColumn(0, list, int(candidates.size()), false);
}

void ExpectSameChoice(const TObjectiveRow& row, const std::vector<std::int32_t>& candidates) {
    TColumnChoice kept = row.Choose(candidates);
    TColumnChoice reference = ReferenceChoice(row.Cells(), candidates);
    ASSERT_EQ(kept.found, reference.found);
    EXPECT_EQ(kept.kp, reference.kp);
    EXPECT_EQ(kept.best.Bytes(), reference.best.Bytes());
}

class ObjectiveRowChoiceTest : public testing::TestWithParam<int> {};

// Values from a short list, so that many are equal. In the second half the largest are near
// 2^-100, one unit apart, where a difference of two cells underflows when stored. Now and then
// the chosen column is dropped, as the solver drops one.
TEST_P(ObjectiveRowChoiceTest, FollowsTheScanThroughChanges) {
    const int n = GetParam();
    const Extended tiny = std::ldexp(1.0L, -100);
    const Extended values[] = {0.0L, 1.0L, -1.0L, 0.5L, 2.0L, 2.0L, -0.25L, 1.0L / 3.0L};
    const Extended smallValues[] = {0.0L, -1.0L, -0.25L, tiny, tiny * (1 + 0x1p-39L)};
    std::mt19937 random{std::uint32_t(n)};
    auto pick = [&](bool small) { return small ? smallValues[random() % 5] : values[random() % 8]; };
    std::vector<Real6> cells;
    for (int c = 0; c <= n; ++c) {
        cells.push_back(pick(false));
    }
    TObjectiveRow row(cells);
    std::vector<std::int32_t> candidates;
    for (int k = 1; k <= n; ++k) {
        candidates.push_back(k);
    }
    ExpectSameChoice(row, candidates);
    for (int step = 0; step < 300 && !candidates.empty(); ++step) {
        SCOPED_TRACE(step);
        int changes = step % 25 == 0 ? n : 1 + int(random() % 3); // now and then a whole row
        for (int i = 0; i < changes; ++i) {
            row.Set(int(random() % unsigned(n + 1)), pick(step > 150));
        }
        if (step == 150) {
            for (int c = 0; c <= n; ++c) {
                row.Set(c, pick(true));
            }
        }
        ExpectSameChoice(row, candidates);
        if (random() % 10 == 0) {
            std::int32_t chosen = row.Choose(candidates).kp;
            std::erase(candidates, chosen);
            row.Drop(chosen);
            ExpectSameChoice(row, candidates);
        }
    }
}

// Short rows, rows just past the tree's threshold, rows over several tree levels.
INSTANTIATE_TEST_SUITE_P(Lengths, ObjectiveRowChoiceTest, testing::Values(1, 5, 63, 64, 65, 130, 1000));

} // namespace
