#!/usr/bin/env python3
"""The installed game: `cmake --install` into a temporary prefix lays out what a desktop needs,
and the tree, moved elsewhere as a whole, still starts and plays from its own data.
  install_test.py BUILD_DIR
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD = None
APP_ID = "io.github.bolimo.BolimoNinja"


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


class InstalledGame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="bolimo-install-")
        first = os.path.join(cls.tmp, "first")
        r = run(["cmake", "--install", BUILD, "--prefix", first])
        if r.returncode != 0:
            raise AssertionError("cmake --install failed:\n" + r.stdout + r.stderr)
        # Moved as a whole: nothing may point back at the first prefix or at the build tree.
        cls.prefix = os.path.join(cls.tmp, "moved", "elsewhere")
        os.makedirs(os.path.dirname(cls.prefix))
        shutil.move(first, cls.prefix)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.prefix, *parts)

    def test_lays_out_binary_data_assets_and_desktop_files(self):
        for rel in ["bin/bolimo",
                    "share/bolimo/data/levels/NIVEL_00_01.json",
                    "share/bolimo/data/texts",
                    "share/bolimo/assets/img/logoVextaraOUYA.jpg",
                    "share/bolimo/assets/fonts/fonts.json",
                    f"share/applications/{APP_ID}.desktop",
                    f"share/metainfo/{APP_ID}.metainfo.xml",
                    f"share/icons/hicolor/48x48/apps/{APP_ID}.png",
                    f"share/icons/hicolor/256x256/apps/{APP_ID}.png",
                    "share/man/man6/bolimo.6",
                    "share/doc/bolimo/LICENSE"]:
            with self.subTest(rel=rel):
                self.assertTrue(os.path.exists(self.path(rel)), rel + " is not installed")
        self.assertTrue(os.access(self.path("bin/bolimo"), os.X_OK))
        # No build leftovers among the assets.
        for root, _, files in os.walk(self.path("share/bolimo/assets")):
            for f in files:
                self.assertFalse(f.endswith(".stamp"), os.path.join(root, f))

    def test_desktop_entry_and_metainfo_are_valid(self):
        desktop = self.path(f"share/applications/{APP_ID}.desktop")
        with open(desktop, encoding="utf-8") as f:
            entry = f.read()
        self.assertIn("Exec=bolimo\n", entry)
        self.assertIn(f"Icon={APP_ID}\n", entry)
        if shutil.which("desktop-file-validate"):
            r = run(["desktop-file-validate", desktop])
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        meta = self.path(f"share/metainfo/{APP_ID}.metainfo.xml")
        with open(meta, encoding="utf-8") as f:
            self.assertIn("<content_rating type=\"oars-1.1\">", f.read())
        if shutil.which("appstreamcli"):
            r = run(["appstreamcli", "validate", "--no-net", "--pedantic", meta])
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_manual_page_is_the_help(self):
        with open(self.path("share/man/man6/bolimo.6"), encoding="utf-8") as f:
            page = f.read()
        self.assertTrue(page.startswith(".TH BOLIMO 6"))
        for name in ["\\-\\-geometry", "\\-\\-data\\-dir", "\\-\\-headless"]:
            self.assertIn(name, page)
        self.assertIn(".SH PLAYER", page)
        self.assertIn(".SH DEVELOPMENT", page)

    def test_moved_install_plays_from_its_own_data(self):
        docs = os.path.join(self.tmp, "docs")
        trace = os.path.join(self.tmp, "trace.jsonl")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
        r = run([self.path("bin/bolimo"), "--headless", "--test-build", "--frames", "150", "--data-dir", docs,
                 "--level", "NIVEL_00_01", "--trace", trace], env=env, timeout=300)
        self.assertEqual(r.returncode, 0, r.stderr[-2000:])
        with open(trace, encoding="utf-8") as f:
            frames = [json.loads(line) for line in f]
        self.assertEqual(len(frames), 150)
        self.assertIn("nivelIniciando", {fr.get("estado") for fr in frames}, "the level never started")
        with open(os.path.join(docs, "bolimo.log"), encoding="utf-8") as f:
            log = f.read()
        data = os.path.realpath(self.path("share/bolimo/data"))
        self.assertIn("data: " + data, log, "the moved game did not read its own data:\n" + log)
        self.assertNotIn("[warn]", log.replace("no preference path", ""), log)

    def test_version_names_project_version_and_revision(self):
        r = run([self.path("bin/bolimo"), "--version"])
        self.assertEqual(r.returncode, 0)
        self.assertRegex(r.stdout.strip(), r"^Bolimo Ninja \d+\.\d+\.\d+ \(\S+\)$")


if __name__ == "__main__":
    BUILD = sys.argv.pop(1)
    unittest.main(verbosity=2)
