# Turns data/land-110m.txt (one land ring per line, lon lat pairs in tenths of
# a degree) into a C++ source holding the text, so the program needs no data
# file at run time. Run with -DINPUT=... -DOUTPUT=...
file(STRINGS ${INPUT} lines REGEX "^[-0-9]")
set(body "")
foreach(line IN LISTS lines)
  string(APPEND body "\"${line}\\n\"\n")
endforeach()
file(WRITE ${OUTPUT}.tmp
"// Generated from data/land-110m.txt by cmake/GenCoastline.cmake: do not edit.
namespace tirvolo::pictures {
extern const char kCoastlineText[];
const char kCoastlineText[] =
${body};
}  // namespace tirvolo::pictures
")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
