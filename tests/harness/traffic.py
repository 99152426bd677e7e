"""Made-up visitors from made-up places, for the real GoAccess to analyse."""

import datetime
import random
import subprocess
from pathlib import Path

NETWORKS = ["192.0.2", "198.51.100", "203.0.113"]  # set aside for documentation by RFC 5737
REQUESTS = [("/", 200), ("/products", 200), ("/about", 200), ("/style.css", 200),
            ("/contact", 200), ("/old-offer", 301), ("/missing", 404)]
REFERRERS = ["-", "https://search.example.org/", "https://news.example.net/today"]
AGENTS = [
    "Mozilla/5.0 (X11; Linux x86_64; rv:128.0) Gecko/20100101 Firefox/128.0",
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 Chrome/126.0 Safari/537.36",
    "Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) Version/17.5 Safari/604.1",
]


def set_up_goaccess(sandbox):
    """Gives GoAccess the two things that it cannot run without."""
    (sandbox.home / ".goaccessrc").write_text("log-format COMBINED\n")
    subprocess.run(["/usr/bin/perl", Path(__file__).with_name("write_geoip_database.pl"),
                    "/var/www/goaccess-geolite2-city.mmdb"], env={}, check=True)


def write_access_log(path, requests):
    """Two weeks of traffic in the COMBINED format."""
    dice = random.Random(requests)
    start = datetime.datetime.combine(datetime.date.today(), datetime.time())
    times = (start - datetime.timedelta(days=dice.randint(1, 14), hours=-dice.triangular(0, 24, 15))
             for _ in range(requests))
    with open(path, "w", encoding="ascii") as log:
        for time in sorted(times):
            (page, status), = dice.choices(REQUESTS, weights=range(len(REQUESTS), 0, -1))
            log.write(f"{dice.choice(NETWORKS)}.{int(dice.triangular(1, 255, 1))} - - "
                      f'[{time:%d/%b/%Y:%H:%M:%S} +0000] "GET {page} HTTP/1.1" {status} '
                      f'{dice.randint(200, 40000)} "{dice.choice(REFERRERS)}" '
                      f'"{dice.choice(AGENTS)}"\n')
