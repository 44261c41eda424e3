# The compiled catalogue IN as the bytes of a C++ array in OUT, for a
# program built where the system keeps no catalogues (Windows).
file(READ "${IN}" octeti HEX)
string(LENGTH "${octeti}" n)
math(EXPR n "${n} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," octeti "${octeti}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" octeti "${octeti}")
file(WRITE "${OUT}" "// Made by the build from po/en.po: do not edit.\n#include <cstddef>\nextern const unsigned char catalog_en[] = {\n${octeti}0};\nextern const std::size_t catalog_en_n = ${n};\n")
