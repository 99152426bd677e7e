"""Runs the program and its rivals in turn against one loopback server, and prints the medians."""

import random
import statistics
import sys
import time
from pathlib import Path

from harness import traffic
from harness.sandbox import (HOST, PASSWORD, PORT, SENDER, SITES_FILE, TRUST_STORE, Sandbox,
                             site_table)
from harness.scripted_server import ScriptedServer, Session

TALLYHAWK = sys.argv[1]
RIVAL = Path(__file__).with_name("rival.sh").resolve()
USUAL_BUNDLE = TRUST_STORE.read_bytes()  # read before the sandbox hides it
KB, MIB = 1000, 1 << 20


def configure(box, archive_sizes):
    """One site for each size, with its archive ready and idle children. None means real ones."""
    TRUST_STORE.write_bytes(USUAL_BUNDLE + box.authority.pem)
    sites = [f"site{number}" for number in range(len(archive_sizes))]
    SITES_FILE.write_text("".join(map(site_table, sites)))
    if archive_sizes == [None]:
        traffic.set_up_goaccess(box)
        traffic.write_access_log(box.root / "access.log", 200_000)
    else:
        box.reports.mkdir(parents=True)
        for site, size in zip(sites, archive_sizes):
            (box.reports / f"{site}-report.tar.gz").write_bytes(random.randbytes(size))
        # A report that grows is new even if the file clock has not ticked since the last round.
        box.stand_in("goaccess", 'echo "</html>" >>"$3"')
        (box.bin / "tar").symlink_to("/bin/true")
    return sites


def run(box, command, mails):
    """Returns the seconds taken and the standard error of a run that delivered that many mails."""
    tls = box.authority.server_context(HOST)
    with ScriptedServer(tls, mid_message=Session.skip_message) as server:
        start = time.perf_counter()
        result = box.run(*command, input=b"")
        seconds = time.perf_counter() - start
    if result.returncode or sum(bool(session.data) for session in server.sessions) != mails:
        sys.exit(f"{command[:2]} did not deliver: {result.stderr.decode()}")
    return seconds, result.stderr


def compare_times(work, goal, archive_sizes, rounds, mailers=("curl", "msmtp")):
    times = {name: [] for name in ["tallyhawk", *mailers]}
    with Sandbox() as box:
        sites = configure(box, archive_sizes)
        for _ in range(rounds):
            times["tallyhawk"].append(run(box, [TALLYHAWK], len(sites))[0])
            for mailer in mailers:
                rival = [RIVAL, mailer, HOST, str(PORT), SENDER, PASSWORD, *sites]
                times[mailer].append(run(box, rival, 0 if mailer == "none" else len(sites))[0])

    medians = {name: statistics.median(seconds) for name, seconds in times.items()}
    ratio = medians["tallyhawk"] / min(medians[mailer] for mailer in mailers)
    figures = ", ".join(f"{'children alone' if name == 'none' else name} {seconds * 1000:.0f} ms"
                        for name, seconds in medians.items())
    print(f"{work:38} ratio {ratio:.2f} (goal {goal:.2f})  {figures}")


def measure_memory(work, archive_sizes):
    with Sandbox() as box:
        sites = configure(box, archive_sizes)
        peak = int(run(box, ["/usr/bin/time", "-f", "%M", TALLYHAWK], len(sites))[1]) * 1024
    goal = 3 * max(archive_sizes) + 16 * MIB
    print(f"{work:38} peak {peak / MIB:.1f} MiB (goal {goal / MIB:.1f} MiB)")


compare_times("1 site, 110 KB archive", 1.0, [110 * KB], rounds=21)
compare_times("20 sites, 110 KB each", 0.25, [110 * KB] * 20, rounds=5)
compare_times("1 site, 32 MiB archive", 0.75, [32 * MIB], rounds=5)
compare_times("1 site, real GoAccess, 200,000 lines", 1.05, [None], rounds=7, mailers=["none"])
measure_memory("1 site, 110 KB archive", [110 * KB])
measure_memory("200 sites, 110 KB each", [110 * KB] * 200)
measure_memory("1 site, 32 MiB archive", [32 * MIB])
measure_memory("200 sites, 110 KB to 20 MiB",
               ([110 * KB] * 47 + [19 * MIB, 19 * MIB, 20 * MIB]) * 4)
