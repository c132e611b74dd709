// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/FundsImport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <cstdio>
#include <string>

#include "ScratchFolder.h"
#include "TracedCalls.h"

namespace {

using FundsImportTest = ScratchFolderTest;

// The table the user picked is swapped with a named pipe (rename(2) with RENAME_EXCHANGE) before
// every system call of the import, so that what it looked at and what it opens differ. Whatever it
// finds, it ends at once: with the table's fund, or refusing the pipe. It never waits in open()
// for a writer that does not come, which would freeze the window.
TEST_F(FundsImportTest, APipeSwappedInIsRefusedWithoutWaiting) {
    const std::string path = PathOf("funds.csv");
    const std::string other = PathOf("other");
    const auto swap = [&] { ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE); };
    for (const bool pipeFirst : {false, true}) {
        std::remove(path.c_str());
        std::remove(other.c_str());
        const std::string table = "name,return,stocks,bonds,cash\nBlue Chip Equity,8,60,30,10\n";
        Store(path, Bytes(table.begin(), table.end()));
        ASSERT_EQ(::mkfifo(other.c_str(), 0600), 0);
        if (pipeFirst) {
            swap();
        }
        const TTracedRun run = RunWithEachCallPrecededBy(
            [&] {
                TFundInfoList funds;
                const std::optional<std::string> problem = ImportFundsTable(path, funds);
                if (!problem) {
                    return funds.Count() == 1 && funds.Items(0).Name.str() == "Blue Chip Equity" ? 0 : 2;
                }
                return *problem == path + " cannot be read: it is not a file" ? 1 : 3;
            },
            swap);
        if (!run.Traced) {
            GTEST_SKIP() << "cannot trace a process here";
        }
        ASSERT_TRUE(run.Ended) << "the import still waits" << (pipeFirst ? ", the pipe first" : "");
        EXPECT_TRUE(run.Status == 0 || run.Status == 1) << run.Status;
    }
}

} // namespace
