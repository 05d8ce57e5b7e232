#!/bin/sh
# A host program of one's own against an installed copy: the libraries alone
# (no test or benchmark built) installed into a scratch prefix, the C example
# (examples/c-host/example.c) built through pkg-config against that prefix
# only, and run against the scripted test server with the sample database:
# once with a wrong password, once to read, query and export.
# Needs the test server of the main build ($BUILD_DIR, default build/).
set -eu
HERE=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$HERE/build}
SERVER=$BUILD/tests/support/tarvex-tds-server
CC=${CC:-cc}
SCRATCH=$(mktemp -d)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$SCRATCH"
}
trap cleanup EXIT
fail() {
  echo "check-installed: $*" >&2
  exit 1
}

PREFIX=$SCRATCH/prefix
meson setup "$SCRATCH/build" "$HERE" --prefix "$PREFIX" -Dtests=false -Dbenchmarks=false >/dev/null
# Nothing but the two libraries is built.
extra=$(ninja -C "$SCRATCH/build" -t targets all | grep -E '_LINKER' | grep -vE '^lib(fenrow\.so|brevane\.so|brevane-internal\.a)' || true)
[ -z "$extra" ] || fail "built beside the libraries: $extra"
ninja -C "$SCRATCH/build" >/dev/null
meson install -C "$SCRATCH/build" --quiet >/dev/null

PCDIR=$(dirname "$(find "$PREFIX" -name brevane.pc | head -n 1)")
[ -f "$PCDIR/fenrow.pc" ] || fail "no fenrow.pc in $PCDIR"
export PKG_CONFIG_PATH="$PCDIR"
LIBDIR=$(pkg-config --variable=libdir brevane)

# Each umbrella header compiles alone, as strict C and as C++.
for pair in "brevane brevane/brevane.h" "fenrow providers/fenrow.h"; do
  set -- $pair
  printf '#include <%s>\n' "$2" > "$SCRATCH/one.c"
  # shellcheck disable=SC2046
  $CC -std=c11 -pedantic -Wall -Wextra -Werror -fsyntax-only $(pkg-config --cflags "$1") \
    "$SCRATCH/one.c" || fail "$2 does not compile alone as C"
  # shellcheck disable=SC2046
  c++ -std=c++17 -Wall -Wextra -Werror -fsyntax-only -x c++ $(pkg-config --cflags "$1") \
    "$SCRATCH/one.c" || fail "$2 does not compile alone as C++"
done

# shellcheck disable=SC2046
$CC -std=c11 -Wall -Wextra -Werror -o "$SCRATCH/example" "$HERE/examples/c-host/example.c" \
  $(pkg-config --cflags --libs brevane fenrow) -Wl,-rpath,"$LIBDIR"
for lib in libbrevane libfenrow; do
  ldd "$SCRATCH/example" | grep -q "$lib\.so.* => $LIBDIR/" || fail "$lib not taken from $LIBDIR"
done

# Installed, libbrevane looks for libfenrow in its own folder: a program
# that calls libbrevane alone does not name libfenrow when its linker drops
# unused libraries (--as-needed, as Debian's does).
readelf -d "$LIBDIR/libbrevane.so" | grep -Eq '\((RUNPATH|RPATH)\).*\[\$ORIGIN\]' ||
  fail "the installed libbrevane has no run path \$ORIGIN: $(readelf -d "$LIBDIR/libbrevane.so" | grep -E 'RUNPATH|RPATH')"

# A program that calls one library alone, built with the README's commands
# exactly (run path recorded at link time; none, run with LD_LIBRARY_PATH)
# and once more with --as-needed whatever the compiler's default, run with
# GLib's warnings fatal: it prints what it must and nothing on standard
# error. libbrevane alone lays out SQL, libfenrow alone makes a value.
check_one_library() {
  pc=$1 program=$2 expected=$3
  shift 3
  cd "$SCRATCH"
  cp "$HERE/examples/c-host/$program.c" .
  # shellcheck disable=SC2046
  cc -o "$program" "$program.c" $(pkg-config --cflags --libs "$pc") -Wl,-rpath,$(pkg-config --variable=libdir "$pc")
  # shellcheck disable=SC2046
  cc -o "$program-bare" "$program.c" $(pkg-config --cflags --libs "$pc")
  # shellcheck disable=SC2046
  $CC -Wl,--as-needed -o "$program-as-needed" "$program.c" $(pkg-config --cflags --libs "$pc") \
    -Wl,-rpath,"$LIBDIR"
  cd "$HERE"
  for how in rpath bare as-needed; do
    binary=$SCRATCH/$program-$how
    [ "$how" = rpath ] && binary=$SCRATCH/$program
    if [ "$how" = bare ]; then
      LD_LIBRARY_PATH=$LIBDIR G_DEBUG=fatal-warnings "$binary" "$@" > "$SCRATCH/one.out" 2> "$SCRATCH/one.err" ||
        fail "$program ($how) failed: $(cat "$SCRATCH/one.err")"
    else
      G_DEBUG=fatal-warnings "$binary" "$@" > "$SCRATCH/one.out" 2> "$SCRATCH/one.err" ||
        fail "$program ($how) failed: $(cat "$SCRATCH/one.err")"
    fi
    [ ! -s "$SCRATCH/one.err" ] || fail "$program ($how) wrote to standard error: $(cat "$SCRATCH/one.err")"
    printf '%s\n' "$expected" | cmp -s - "$SCRATCH/one.out" ||
      fail "$program ($how) printed: $(cat "$SCRATCH/one.out")"
  done
  # The case the run path is for: a libbrevane program that names no libfenrow.
  if [ "$pc" = brevane ]; then
    if readelf -d "$SCRATCH/$program-as-needed" | grep -q 'NEEDED.*libfenrow'; then
      fail "$program names libfenrow though it calls libbrevane alone"
    fi
  fi
}
check_one_library brevane format-sql "SELECT a
FROM t
WHERE b IN (1, 2)" "select a from t where b in (1, 2)"
check_one_library fenrow value-text "42" int64 0x2A

"$SERVER" --until-killed "$HERE/tests/support/sample.script" \
  "$HERE/examples/c-host/login.script" > "$SCRATCH/server.out" &
server_pid=$!
port=""
for _ in $(seq 50); do
  port=$(sed -n 's/^PORT \([0-9]*\)$/\1/p' "$SCRATCH/server.out")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || fail "the test server did not say its port"

QUERY="SELECT * FROM dbo.Customers"
# GLib's warnings fatal, as strict hosts run: a refused login is the
# program's own failure, with its own line on standard error only.
set +e
G_DEBUG=fatal-warnings "$SCRATCH/example" 127.0.0.1 "$port" reader wrong Sample "$QUERY" \
  "$SCRATCH/refused.csv" > "$SCRATCH/refused.out" 2> "$SCRATCH/refused.err"
status=$?
set -e
[ "$status" -eq 2 ] || fail "a wrong password gave exit status $status"
grep -q "^cannot open: .*Login failed" "$SCRATCH/refused.err" ||
  fail "a wrong password was not reported: $(cat "$SCRATCH/refused.err")"
[ "$(wc -l < "$SCRATCH/refused.err")" -eq 1 ] ||
  fail "more than the program's line on standard error: $(cat "$SCRATCH/refused.err")"
[ ! -e "$SCRATCH/refused.csv" ] || fail "an export without a login"

G_DEBUG=fatal-warnings "$SCRATCH/example" 127.0.0.1 "$port" reader Sample-Pass1 Sample "$QUERY" \
  "$SCRATCH/customers.csv" > "$SCRATCH/example.out" 2> "$SCRATCH/example.err" ||
  fail "the example failed: $(cat "$SCRATCH/example.err")"
[ ! -s "$SCRATCH/example.err" ] || fail "a normal run wrote to standard error: $(cat "$SCRATCH/example.err")"
cat "$SCRATCH/example.out"
grep -q "^(5 rows read)$" "$SCRATCH/example.out" || fail "not every row was read"
grep -q "^3 | Antonio Moreno Taquería | NULL | MX " "$SCRATCH/example.out" ||
  fail "row 3 was not read as the server sent it"
[ "$(wc -l < "$SCRATCH/customers.csv")" -eq 6 ] || fail "the CSV file does not hold a header and 5 rows"
grep -q "Berglunds snabbköp" "$SCRATCH/customers.csv" || fail "the CSV file lacks row 5"
echo "check-installed: ok"
