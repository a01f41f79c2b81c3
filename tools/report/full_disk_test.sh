#!/bin/sh
# full disk: on a small tmpfs without a free byte, each output of the tool
# (template, .frp, PDF, PNG page) over an existing file fails with the
# system's reason and leaves that file byte for byte. Needs root to mount
# the tmpfs; skipped (77) where mounting is refused.
set -eu
tool="$1"; source="$2"; values="$3"; work="$4"
rm -rf "$work"; mkdir -p "$work/disk"
"$tool" build "$source" "$work/t.frf"
if ! mount -t tmpfs -o size=256k tmpfs "$work/disk" 2> /dev/null; then
  echo "a tmpfs cannot be mounted here"; exit 77
fi
trap 'umount "$work/disk"' EXIT
disk="$work/disk"
mkdir -p "$disk/png"
for f in t.frf t.frp t.pdf png/page-001.png; do printf 'the previous %s\n' "$f" > "$disk/$f"; done
dd if=/dev/zero of="$disk/filler" bs=4k 2> /dev/null || true
dd if=/dev/zero of="$disk/filler" bs=1 oflag=append conv=notrunc 2> /dev/null || true
check() {  # output, then the tool's arguments
  out="$1"; shift
  if "$tool" "$@" > /dev/null 2> "$work/err"; then echo "$out: written on a full disk"; exit 1; fi
  grep -q "No space left on device" "$work/err" || { echo "$out: no reason given:"; cat "$work/err"; exit 1; }
  [ "$(cat "$disk/$out")" = "the previous $out" ] || { echo "$out: the previous file was not kept"; exit 1; }
}
check t.frf build "$source" "$disk/t.frf"
render="render $work/t.frf --records frUserDataset1=3 --values $values"
check t.frp $render --frp "$disk/t.frp"
check t.pdf $render --pdf "$disk/t.pdf"
check png/page-001.png $render --png "$disk/png"
leftover=$(ls -A "$disk" "$disk/png" | grep -v -e '^$' -e ':$' -e '^filler$' -e '^png$' -e '^t\.frf$' -e '^t\.frp$' -e '^t\.pdf$' -e '^page-001\.png$' || true)
[ -z "$leftover" ] || { echo "left behind: $leftover"; exit 1; }
rm "$disk/filler"
"$tool" $render --frp "$disk/t.frp" --pdf "$disk/t.pdf" --png "$disk/png" > /dev/null
head -c 5 "$disk/t.pdf" | grep -q '%PDF-' || { echo "no PDF written with room"; exit 1; }
