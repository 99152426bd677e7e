"""Runs the program on the example configuration, and unpacks what it mailed into build/demo."""

import shutil
import sys
import tomllib
from pathlib import Path

from harness import traffic
from harness.real_server import RealServer
from harness.sandbox import HOST, SITES_FILE, Sandbox

OUTPUT = Path("build/demo").resolve()


def show(site, mail):
    saved = OUTPUT / f"{site}.eml"
    saved.write_bytes(mail.text)
    name, html = mail.unpack_report()
    report = OUTPUT / Path(name).name
    report.write_bytes(html)
    print(f'\nDelivered "{mail.message["subject"]}"')
    print(f"  to:      {', '.join(mail.recipients)}")
    print(f"  mail:    {saved}")
    print(f"  report:  {report}")


def main(tallyhawk):
    shutil.rmtree(OUTPUT, ignore_errors=True)
    OUTPUT.mkdir()
    with Sandbox() as box, RealServer(box.authority.server_context(HOST)) as server:
        traffic.set_up_goaccess(box)
        sites = tomllib.loads(SITES_FILE.read_text())
        for number, site in enumerate(sites.values(), 1):
            traffic.write_access_log(site["log-file"], 12000 // number)
        print(f"\nRunning tallyhawk on {len(sites)} sites with made-up traffic ...")
        if status := box.run(tallyhawk, stdout=None, stderr=None).returncode:
            sys.exit(f"tallyhawk ended with status {status}")

    for site, mail in zip(sites, server.mails, strict=True):
        show(site, mail)
    print("\nOpen a report in your browser.")


main(sys.argv[1])
