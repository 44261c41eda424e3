# What the checks on the built program (structure.sh, state.sh) share,
# sourced by each: the parts to read, and the objects they define, read
# with nm (NM names another nm, as for the Windows build).
nm=${NM:-nm}

# Skips the check (status 77) when a part was not built.
parti_construite() {
  local part
  for part in "$@"; do
    if [ ! -f "$part" ]; then
      echo "skipped: no $part"
      exit 77
    fi
  done
}

# The objects the parts define with one of the nm types in $1 (as "BbD"),
# one "file type symbol" line each, the file being the member of an
# archive or the object file itself. The compiler's and the sanitizer's
# own objects (guards, tables of types and virtual functions, ODR markers,
# import stubs) are left out.
obiecte() {
  local tipuri=$1 part
  shift
  for part in "$@"; do
    "$nm" -A --defined-only "$part" 2>/dev/null
  done | awk -v tipuri="$tipuri" 'index(tipuri, $2) && length($2) == 1 &&
    $NF !~ /^(_ZGV|_ZT[VIS]|DW\.ref\.|\.refptr\.|__imp_|__odr_asan|\.)/ {
    f = $1; sub(/:[^:]*$/, "", f); n = split(f, p, ":"); f = p[n]; sub(/.*\//, "", f)
    print f, $2, $NF
  }'
}
