#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whole-process timings of `kestova-cli holdings` on the largest brokers' files it takes.

It writes, in a temporary folder, an OFX statement of POSITIONS mutual-fund positions with their
securities and portions (just under the 8 MB that a statement may have at the default count), a
table of positions of ROWS rows, and a file of 100 MB, then runs `holdings` on the example
portfolio with each RUNS times and prints the median and the peak memory (from /usr/bin/time), and
the same for `ofxdump` (package `ofx`) of the statement when it is installed: what libofx alone
spends. The file of 100 MB must be refused at once. Not run by CTest.

    bench/holdings-files.py [--build DIR] [--positions 19000] [--rows 200000] [--runs 5]

The build folder is DIR, else $KESTOVA_BUILD, else build/ beside bench/.
"""

import argparse
import os
import pathlib
import shutil
import statistics
import subprocess
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
SGML_HEAD = """OFXHEADER:100
DATA:OFXSGML
VERSION:102
SECURITY:NONE
ENCODING:USASCII
CHARSET:1252
COMPRESSION:NONE
OLDFILEUID:NONE
NEWFILEUID:NONE

<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20261231<LANGUAGE>ENG
</SONRS></SIGNONMSGSRSV1><INVSTMTMSGSRSV1><INVSTMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>
<INVSTMTRS><DTASOF>20261231<CURDEF>USD<INVACCTFROM><BROKERID>b.example<ACCTID>1</INVACCTFROM><INVPOSLIST>
"""


def statement(positions):
    lines = [SGML_HEAD]
    for i in range(positions):
        lines.append(f"<POSMF><INVPOS><SECID><UNIQUEID>{i:09d}<UNIQUEIDTYPE>CUSIP</SECID><HELDINACCT>CASH"
                     f"<POSTYPE>LONG<UNITS>1<UNITPRICE>2<MKTVAL>{i % 500}.5<DTPRICEASOF>20261231</INVPOS></POSMF>\n")
    lines.append("</INVPOSLIST></INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1><SECLISTMSGSRSV1><SECLIST>\n")
    for i in range(positions):
        lines.append(f"<MFINFO><SECINFO><SECID><UNIQUEID>{i:09d}<UNIQUEIDTYPE>CUSIP</SECID><SECNAME>Fund {i}"
                     f"<TICKER>T{i:06d}</SECINFO><MFASSETCLASS><PORTION><ASSETCLASS>LARGESTOCK<PERCENT>60"
                     "</PORTION><PORTION><ASSETCLASS>DOMESTICBOND<PERCENT>40</PORTION></MFASSETCLASS></MFINFO>\n")
    lines.append("</SECLIST></SECLISTMSGSRSV1></OFX>\n")
    return "".join(lines)


def table(rows):
    return "symbol,name,value\n" + "".join(f'T{i:06d},Fund {i},"${i % 500},000.50"\n' for i in range(rows))


def timed(command, runs):
    seconds = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        seconds.append(time.perf_counter() - start)
    peak = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True, check=False).stderr.strip().splitlines()[-1]
    return statistics.median(seconds), int(peak)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.environ.get("KESTOVA_BUILD", str(HERE.parent / "build")))
    parser.add_argument("--positions", type=int, default=19000)
    parser.add_argument("--rows", type=int, default=200000)
    parser.add_argument("--runs", type=int, default=5)
    options = parser.parse_args()
    cli = str(pathlib.Path(options.build) / "app" / "cli" / "kestova-cli")
    example = str(HERE.parent / "examples" / "retirement.prt")
    with tempfile.TemporaryDirectory() as folder:
        files = {"statement": pathlib.Path(folder) / "large.ofx", "table": pathlib.Path(folder) / "large.csv",
                 "100 MB": pathlib.Path(folder) / "huge.ofx"}
        files["statement"].write_text(statement(options.positions))
        files["table"].write_text(table(options.rows))
        with open(files["100 MB"], "wb") as huge:
            huge.truncate(100 << 20)
        for name, path in files.items():
            median, peak = timed([cli, "holdings", example, "--from", str(path)], options.runs)
            size = path.stat().st_size / (1 << 20)
            print(f"holdings, {name} ({size:.1f} MB): median {median:.3f} s, peak {peak / 1024:.0f} MB")
        if shutil.which("ofxdump"):
            median, peak = timed(["ofxdump", str(files["statement"])], options.runs)
            print(f"ofxdump, statement: median {median:.3f} s, peak {peak / 1024:.0f} MB")


if __name__ == "__main__":
    main()
