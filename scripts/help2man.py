#!/usr/bin/env python3
"""Writes the game's manual page (section 6) from its own --help and --version.
  help2man.py BINARY OUT.6
"""
import os
import re
import subprocess
import sys


def roff(text):
    text = text.replace("\\", "\\e")
    # A line that starts with a dot or a quote would be read as a request.
    return re.sub(r"^([.'])", r"\\&\1", text, flags=re.M).replace("-", "\\-")


def main():
    binary, out = sys.argv[1], sys.argv[2]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    helptext = subprocess.run([binary, "--help"], capture_output=True, text=True, env=env, check=True).stdout
    version = subprocess.run([binary, "--version"], capture_output=True, text=True, env=env, check=True).stdout.strip()
    lines = helptext.splitlines()
    page = [
        '.TH BOLIMO 6 "" "%s" "Games"' % roff(version),
        ".SH NAME",
        "bolimo \\- Bolimo Ninja, a ninja auto\\-runner across the pages of a comic book",
        ".SH SYNOPSIS",
        ".B bolimo",
        "[\\fIOPTIONS\\fR]",
        ".SH DESCRIPTION",
        "The ninja runs by themself; the player decides when to jump, slide, strike and charge.",
        "Progress, settings, the log and the player's own levels live in the documents folder",
        "(\\fI~/.local/share/Vextara/BolimoNinja/\\fR unless \\fB\\-\\-data\\-dir\\fR says otherwise).",
    ]
    # Sections of --help: a line ending in a colon at the left margin opens one; option lines
    # are indented, "  --name VALUE   what it does".
    for line in lines[1:]:
        if not line.strip() or line.startswith("Usage:"):
            continue
        if not line.startswith(" ") and line.rstrip().endswith(":"):
            page += [".SH " + roff(line.rstrip()[:-1].upper())]
            continue
        m = re.match(r"^\s+(-\S.*?)(?:\s{2,}(.*))?$", line)
        if m:
            page += [".TP", "\\fB" + roff(m.group(1).strip()) + "\\fR"]
            if m.group(2):
                page += [roff(m.group(2).strip())]
        else:
            page += [roff(line.strip())]
    page += [".SH FILES", ".TP", "\\fIconfig.txt\\fR, \\fIsettings.json\\fR",
             "The player's choices, in the documents folder.",
             ".TP", "\\fIbolimo.log\\fR", "The log of the last runs, for bug reports.",
             ".TP", "\\fIlevels/\\fR", "The player's own levels, read after the shipped ones."]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(page) + "\n")


if __name__ == "__main__":
    main()
