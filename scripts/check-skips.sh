#!/usr/bin/env bash
# Lists every test that skipped in the CTest JUnit reports given (ctest --output-junit with
# --test-output-size-passed large enough to keep each test's whole output), and fails when a
# skip is not one of those listed, with its reason, in tests/allowed-skips.txt: a green run then
# means every other test really ran, on a developer's machine as in CI.
#
# SAPOREL_ALLOW_SKIPS=1 (scripts/test.sh --allow-skips) only reports the unlisted skips, for a
# machine that cannot run some test (no printer server, say); it has no effect in CI (CI=true).
#
#   scripts/check-skips.sh report.xml...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
allowed_file="$root/tests/allowed-skips.txt"

unescape() { sed -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&quot;/"/g' -e "s/&apos;/'/g" -e 's/&amp;/\&/g'; }

# One line per skip: "Class::function(tag) message" for a window test (QtTest), "Suite.Name"
# for a core test (GoogleTest, or any test CTest itself reports as skipped).
skips() {
  for report in "$@"; do
    [ -f "$report" ] || { echo "check-skips: no report $report" >&2; return 1; }
    grep -o 'SKIP   : .*' "$report" | sed 's/^SKIP   : //' | unescape || true
    grep -o '\[  SKIPPED \] [^ ]*\.[^ ]*' "$report" | sed 's/^\[  SKIPPED \] //' | unescape || true
    grep -o '<testcase name="[^"]*"[^>]*status="\(skipped\|disabled\)"' "$report" |
      sed 's/^<testcase name="\([^"]*\)".*/\1/' | unescape || true
  done | sed 's/[[:space:]]*$//' | sort -u
}

mapfile -t found < <(skips "$@")
mapfile -t allowed < <(grep -v '^[[:space:]]*\(#\|$\)' "$allowed_file" | sed 's/[[:space:]]*$//')

unlisted=()
for skip in "${found[@]}"; do
  [ -n "$skip" ] || continue
  listed=no
  for entry in "${allowed[@]}"; do
    [ "$skip" = "$entry" ] && listed=yes && break
  done
  echo "skipped ($([ $listed = yes ] && echo allowed || echo NOT in tests/allowed-skips.txt)): $skip"
  [ $listed = yes ] || unlisted+=("$skip")
done

[ ${#unlisted[@]} -gt 0 ] || exit 0
if [ "${SAPOREL_ALLOW_SKIPS:-}" = "1" ] && [ "${CI:-}" != "true" ]; then
  echo "check-skips: ${#unlisted[@]} test(s) skipped without a reason in tests/allowed-skips.txt (allowed by SAPOREL_ALLOW_SKIPS=1)" >&2
  exit 0
fi
echo "check-skips: ${#unlisted[@]} test(s) skipped without a reason in tests/allowed-skips.txt" >&2
exit 1
