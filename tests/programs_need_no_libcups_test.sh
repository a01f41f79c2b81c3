#!/bin/sh
# No program of the build maps libcups when it starts (ldd: what the loader
# maps at exec, the libraries' own needs included); the print-queue module,
# loaded when printing first asks about a queue, is what needs it.
#   programs_need_no_libcups_test.sh <build folder> <print-queue module>
set -eu
build=$1
module=$2
if ! ldd "$module" | grep -q 'libcups\.so'; then
  echo "the print-queue module $module does not need libcups" >&2
  exit 1
fi
checked=0
failed=0
for program in $(find "$build" -name CMakeFiles -prune -o -type f -perm -u+x -print); do
  [ "$(head -c 4 "$program" | tail -c 3)" = ELF ] || continue
  [ "$(basename "$program")" = "$(basename "$module")" ] && continue
  checked=$((checked + 1))
  if ldd "$program" | grep -i 'libcups'; then
    echo "$program needs libcups at start" >&2
    failed=1
  fi
done
echo "$checked programs checked"
[ "$checked" -gt 0 ] && [ "$failed" = 0 ]
