# cmake -DINPUT=file -DOUTPUT=header -DNAME=kName -P EmbedFile.cmake
# Writes the bytes of INPUT as a C++ array NAME, to be included by one source file.
file(READ ${INPUT} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Made by the build from ${INPUT}.\nconstexpr unsigned char ${NAME}[] = {\n${bytes}\n};\n")
