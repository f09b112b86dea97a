"""An outside judge: Lighthouse (pinned in tests/web/lighthouse, installed by scripts/setup-deps)
on the build as scripts/serve-web serves it, with its default mobile profile (a mid-range phone:
4x slower CPU, slow 4G). Its scores go to out/web/figures.json; the audits that do not depend on
the machine's speed must pass."""

import json
import os
import subprocess
import tempfile

from devtools import CHROMIUM, DEFAULT_FLAGS
from webcase import WebTestCase, record_figure

HERE = os.path.dirname(os.path.abspath(__file__))
LIGHTHOUSE = os.path.join(HERE, "lighthouse", "node_modules", ".bin", "lighthouse")
CATEGORIES = ("performance", "best-practices", "seo")
METRICS = ("first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "cumulative-layout-shift",
           "speed-index", "interactive", "total-byte-weight")


class LighthouseTest(WebTestCase):
    def test_lighthouse_finds_no_fault_of_practice_or_findability(self):
        self.assertTrue(os.path.isfile(LIGHTHOUSE), f"{LIGHTHOUSE} is missing: run scripts/setup-deps")
        flags = list(DEFAULT_FLAGS)
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        with tempfile.TemporaryDirectory(prefix="gapdrive-lighthouse-") as folder:
            report_path = os.path.join(folder, "report.json")
            result = subprocess.run([LIGHTHOUSE, self.site.url, "--quiet", "--output=json", f"--output-path={report_path}",
                                     "--only-categories=" + ",".join(CATEGORIES), "--chrome-flags=" + " ".join(flags)],
                                    env={**os.environ, "CHROME_PATH": CHROMIUM}, capture_output=True, text=True,
                                    timeout=300)
            self.assertEqual(result.returncode, 0, f"lighthouse failed:\n{result.stderr[-3000:]}")
            with open(report_path) as file:
                report = json.load(file)
        scores = {name: round(report["categories"][name]["score"] * 100) for name in CATEGORIES}
        audits = report["audits"]
        record_figure("lighthouse", {"scores": scores,
                                     "metrics": {name: audits[name].get("displayValue") for name in METRICS}})
        failed = {category: [ref["id"] for ref in report["categories"][category]["auditRefs"]
                             if ref.get("weight") and audits[ref["id"]].get("score") not in (None, 1)]
                  for category in ("best-practices", "seo")}
        self.assertEqual(scores["best-practices"], 100, f"failed audits: {failed['best-practices']}")
        self.assertEqual(scores["seo"], 100, f"failed audits: {failed['seo']}")
        self.assertEqual(audits["errors-in-console"].get("score"), 1, audits["errors-in-console"].get("details"))
