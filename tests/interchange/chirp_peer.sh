#!/bin/sh
# CHIRP as the peer: Debian's chirp package reads the CSV that ravtune-convert writes,
# and ravtune-convert reads a CSV that CHIRP itself saves.
#   chirp_peer.sh PATH/TO/ravtune-convert
set -eu
convert=$1
python=/usr/bin/python3
if ! $python -c 'import chirp.drivers.generic_csv' 2>/dev/null; then
    echo "chirp_peer: CHIRP (Debian package chirp) is not installed" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# CHIRP saves a list: HF channels, two with names outside ASCII, and two it could hold
# but the radios cannot. CHIRP's CSV is UTF-8; Debian's older CHIRP writes in the
# locale's encoding, so the locale is made UTF-8 for it.
PYTHONUTF8=1 $python - <<'PY'
from chirp import chirp_common
from chirp.drivers import generic_csv

radio = generic_csv.CSVRadio(None)
def memory(number, freq, mode, name, duplex="", offset=0, tmode=""):
    m = chirp_common.Memory()
    m.number, m.freq, m.mode, m.name = number, freq, mode, name
    m.duplex, m.offset, m.tmode = duplex, offset, tmode
    radio.set_memory(m)
memory(0, 146010000, "FM", "CHIRP default")  # overwrite CHIRP's own first memory
memory(1, 7050000, "LSB", "40m")
memory(2, 14195000, "USB", "DX split", "split", 14225000)
memory(3, 29620000, "FM", "10m rpt", "-", 100000, "Tone")
memory(4, 3790123, "CWR", "cw reverse")
memory(5, 10120000, "CW", "Caf\u00e9")
memory(6, 18100000, "USB", "\u03a9 loop")
radio.save("chirp.csv")
PY

status=0
"$convert" chirp.csv fromchirp.rvs 2>err.txt || status=$?
[ "$status" -eq 0 ] || { echo "chirp_peer: exit $status"; cat err.txt; exit 1; }
grep -q 'line 2 (channel 0 "CHIRP default"): frequency 146.010000 MHz is outside' err.txt ||
    { echo "chirp_peer: the 2 m memory was not named"; cat err.txt; exit 1; }
grep -q 'line 5 (channel 3 "10m rpt"): CTCSS tone (tone mode Tone' err.txt ||
    { echo "chirp_peer: the toned memory was not named"; cat err.txt; exit 1; }
[ "$(wc -l <err.txt)" -eq 2 ] || { echo "chirp_peer: unexpected messages"; cat err.txt; exit 1; }
# A memory comment is one byte a character: e-acute is the byte E9, Omega (not in
# Latin-1) a '?'.
LC_ALL=C grep -q "$(printf 'Caf\351')" fromchirp.rvs || { echo "chirp_peer: Caf\\xE9 is not in the set"; exit 1; }
LC_ALL=C grep -q '? loop' fromchirp.rvs || { echo "chirp_peer: '? loop' is not in the set"; exit 1; }

# Our CSV of that set, read by CHIRP's own CSV driver. (Debian's CHIRP opens files
# with mode "rU", which Python 3.11 refuses, so the reader is handed the open file.)
"$convert" fromchirp.rvs ours.csv
$python - <<'PY'
from chirp.drivers import generic_csv

radio = generic_csv.CSVRadio(None)
radio._blank()
with open("ours.csv", newline="", encoding="utf-8") as f:
    radio._load(f)
assert not radio.errors, radio.errors
got = {m.number: (m.freq, m.mode, m.name, m.duplex, m.offset)
       for m in radio.get_memories() if not m.empty}
want = {1: (7050000, "LSB", "40m", "", 0),
        2: (14195000, "USB", "DX split", "split", 14225000),
        4: (3790123, "CWR", "cw reverse", "", 0),
        5: (10120000, "CW", "Caf\u00e9", "", 0),
        6: (18100000, "USB", "? loop", "", 0)}
assert got == want, got
PY
# A set that is not channels 00-99 in order (a short list, as an older file gives) is
# still a file CHIRP recognises by its "Location," start, and CHIRP's reader takes
# every channel of it without a complaint.
cat >order.csv <<'CSV'
# Ravtune memory set in file order: limit 50 delta 3
Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE
7,seven,14.250000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,USB,5.00,,100W,,,,,
3,three,7.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,LSB,5.00,,100W,,,,,
CSV
"$convert" order.csv order.rvs
"$convert" order.rvs order-out.csv
$python - <<'PY'
from chirp.drivers import generic_csv

with open("order-out.csv", "rb") as f:
    data = f.read()
assert generic_csv.CSVRadio.match_model(data, "order-out.csv"), data[:80]
radio = generic_csv.CSVRadio(None)
radio._blank()
with open("order-out.csv", newline="", encoding="utf-8") as f:
    radio._load(f)
assert not radio.errors, radio.errors
got = {m.number: (m.freq, m.mode, m.name) for m in radio.get_memories() if not m.empty}
assert got == {7: (14250000, "USB", "seven"), 3: (7000000, "LSB", "three")}, got
PY

echo "chirp_peer: CHIRP read our CSV and we read CHIRP's"
