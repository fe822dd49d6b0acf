"""The app's own crash records (its fatal-signal handler writes the signal,
raw return addresses and the module map) read back as named frames, so a
failure's message says where the app died even when its artifacts are gone."""

import glob
import os
import re
import shutil
import subprocess

SHOWN_FRAMES = 24
_ADDRESS = re.compile(r"^0x([0-9a-f]+)$")
_MAPPING = re.compile(r"^([0-9a-f]+)-([0-9a-f]+) \S+ ([0-9a-f]+) \S+ \S+\s+(/.*)$")
_ELF_EXECUTABLE = 2


def _read(path):
    signal, frames, maps, part = None, [], [], None
    with open(path, encoding="utf-8", errors="replace") as file:
        for line in file:
            line = line.rstrip("\n")
            if line.startswith("Signal: "):
                signal = line[len("Signal: "):]
            elif line == "Frames:":
                part = frames
            elif line == "Maps:":
                part = maps
            elif line == "End":
                part = None
            elif part is frames:
                match = _ADDRESS.match(line)
                if match:
                    frames.append(int(match.group(1), 16))
            elif part is maps:
                match = _MAPPING.match(line)
                if match:
                    start, end, offset = (int(match.group(n), 16) for n in (1, 2, 3))
                    maps.append((start, end, offset, match.group(4)))
    return signal, frames, maps


def _is_executable(path):
    try:
        with open(path, "rb") as file:
            header = file.read(18)
    except OSError:
        return False
    return len(header) == 18 and header[:4] == b"\x7fELF" and int.from_bytes(header[16:18], "little") == _ELF_EXECUTABLE


def _locate(address, maps):
    """The module holding an address and the address as that module's file counts it."""
    for start, end, _, path in maps:
        if start <= address < end:
            if _is_executable(path):
                return path, address
            base = min(s - o for s, _, o, p in maps if p == path)
            return path, address - base
    return None, None


def _names(path, offsets):
    """addr2line's names of a module's addresses, one line each, or nothing."""
    tool = shutil.which("addr2line")
    if not tool or not os.path.exists(path):
        return {}
    try:
        result = subprocess.run([tool, "-f", "-C", "-i", "-p", "-e", path, *(hex(o) for o in offsets)],
                                capture_output=True, text=True, timeout=60, check=False)
    except (OSError, subprocess.TimeoutExpired):
        return {}
    lines = result.stdout.splitlines()
    # -i adds lines for inlined callers: each address's block starts with its own "0x" line or a name.
    blocks, current = [], []
    for line in lines:
        if line.startswith(" (inlined by) ") and current:
            current.append(line.strip())
        else:
            if current:
                blocks.append(current)
            current = [line]
    if current:
        blocks.append(current)
    if len(blocks) != len(offsets):
        return {}
    return {offset: " / ".join(block) for offset, block in zip(offsets, blocks)}


def describe(path):
    """One crash record as lines: its signal and its frames, named where the module allows."""
    try:
        signal, frames, maps = _read(path)
    except OSError as error:
        return [f"crash record {path}: unreadable ({error})"]
    lines = [f"crash record {os.path.basename(path)}: signal {signal}"]
    located = []
    for number, address in enumerate(frames[:SHOWN_FRAMES]):
        module, offset = _locate(address, maps)
        # A return address points after its call: name the call itself (the fault's own address is exact).
        if module and number > 0:
            offset -= 1
        located.append((address, module, offset))
    by_module = {}
    for _, module, offset in located:
        if module:
            by_module.setdefault(module, []).append(offset)
    names = {module: _names(module, offsets) for module, offsets in by_module.items()}
    for number, (address, module, offset) in enumerate(located):
        if module is None:
            lines.append(f"  #{number} {address:#x}")
            continue
        name = names.get(module, {}).get(offset, "")
        lines.append(f"  #{number} {os.path.basename(module)}+{offset:#x} {name}".rstrip())
    return lines


def records(log_folders):
    """Every crash record the app's handler wrote in these log folders, oldest first."""
    found = []
    for folder in log_folders:
        for pattern in ("crash-*.txt", "report-*.txt"):
            found.extend(p for p in glob.glob(os.path.join(folder, "Crashes", pattern)) if os.path.getsize(p) > 0)
    return sorted(found, key=os.path.basename)
