#!/bin/sh
# Fails when a source includes a header of a layer it may not see. The
# allowed directions are written once, in the table below (see also
# docs/architecture.md): each layer, then the layers it may include besides
# itself. The curve model is curves/curve_list, analysis and geometry; every
# other curves/ file is the curve view. Tests and benchmarks may include
# anything; nothing outside shell/ (and the tests) may include shell/.
set -eu
cd "$(dirname "$0")/.."
allowed='
common:
platform: common
curves_model: common
ui: platform common
graphwin: ui curves_model platform common
curves_view: graphwin ui curves_model platform common
datafiles: curves_view graphwin ui curves_model platform common
printing: colours curves_view graphwin ui curves_model platform common
colours: curves_view graphwin ui curves_model platform common
overlay: curves_view graphwin ui curves_model platform common
help: datafiles curves_view graphwin ui curves_model platform common
figures: curves_view graphwin ui curves_model platform common
commands: datafiles printing colours overlay help curves_view graphwin ui curves_model platform common
constructions: commands datafiles printing colours overlay help curves_view graphwin ui curves_model platform common
shell: figures constructions commands datafiles printing colours overlay help curves_view graphwin ui curves_model platform common
'
layer_of() { # path of a file or an included header -> its layer
    case "$1" in
    curves/curve_list.* | curves/analysis.* | curves/geometry.*) echo curves_model ;;
    curves/*) echo curves_view ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
    esac
}
status=0
for dir in common platform curves ui graphwin datafiles printing colours overlay help figures \
    commands constructions shell; do
    [ -d "$dir" ] || continue
    for file in $(find "$dir" -name '*.h' -o -name '*.cpp' | sort); do
        from=$(layer_of "$file")
        may=$(printf '%s\n' "$allowed" | sed -n "s/^$from:\(.*\)/\1/p")
        grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]*/' "$file" | while IFS= read -r line; do
            header=$(printf '%s' "$line" | sed 's/.*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/')
            to=$(layer_of "$header")
            [ "$to" = "$from" ] && continue
            case " $may " in *" $to "*) continue ;; esac
            echo "$file:${line%%:*}: $from may not include $header ($to)"
            echo x >>"${TMPDIR:-/tmp}/verali-includes.$$"
        done
    done
done
if [ -e "${TMPDIR:-/tmp}/verali-includes.$$" ]; then
    rm -f "${TMPDIR:-/tmp}/verali-includes.$$"
    status=1
else
    echo "include directions: clean"
fi
exit $status
