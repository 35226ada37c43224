# Builds the demo's embedded form description: Unit1.dfm with each image
# list's pictures (a PNG strip) written into its empty "Bitmap = {}" line,
# as a C++ source holding the text.
#
#   cmake -DDFM=Unit1.dfm -DIMAGES="ImageList1=a.png;ImageList2=b.png" -DOUT=out.cpp -P Embed.cmake
file(READ "${DFM}" text)
foreach(pair IN LISTS IMAGES)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 png)
  string(FIND "${text}" "object ${name}: TImageList" block)
  if(block EQUAL -1)
    message(FATAL_ERROR "${DFM} has no image list ${name}")
  endif()
  string(SUBSTRING "${text}" 0 ${block} head)
  string(SUBSTRING "${text}" ${block} -1 tail)
  string(FIND "${tail}" "Bitmap = {}" at)
  string(FIND "${tail}" "\n  end" end)
  if(at EQUAL -1 OR at GREATER end)
    message(FATAL_ERROR "image list ${name} in ${DFM} has no empty Bitmap line")
  endif()
  file(READ "${png}" hex HEX)
  string(TOUPPER "${hex}" hex)
  string(REPEAT "[0-9A-F]" 64 line)
  string(REGEX REPLACE "(${line})" "\n      \\1" hex "${hex}")
  string(SUBSTRING "${tail}" 0 ${at} before)
  math(EXPR after_at "${at} + 11")
  string(SUBSTRING "${tail}" ${after_at} -1 after)
  set(text "${head}${before}Bitmap = {${hex}}${after}")
endforeach()

file(WRITE "${OUT}.txt" "${text}")
file(READ "${OUT}.txt" bytes HEX)
file(REMOVE "${OUT}.txt")
string(LENGTH "${bytes}" n)
math(EXPR n "${n} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}.new"
  "// Generated at build time from demo/Unit1.dfm and the image-list pictures.\n"
  "#include \"demo/Resources.h\"\n\n"
  "namespace {\nconst char Text[] = {\n${bytes}};\n}  // namespace\n\n"
  "String Unit1Description() { return String(Text, ${n}); }\n")
file(RENAME "${OUT}.new" "${OUT}")
