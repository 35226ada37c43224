# Doxygen input filter: our headers document their API in plain // comments.
# A comment block that stands directly above a declaration (or a macro's
# #define) becomes that declaration's documentation (///), the first block
# of a file the file's own (@file); other comments (section rules, notes
# inside bodies) stay plain. Characters that Doxygen would read as commands
# or markup are escaped, so the text shows as written. A comment after a
# declaration on the same line documents it too.
function escape(s) {
  gsub(/\\/, "\\\\", s); gsub(/@/, "\\@", s); gsub(/</, "\\<", s); gsub(/>/, "\\>", s)
  gsub(/&/, "\\\\&", s); gsub(/#/, "\\#", s); gsub(/%/, "\\%", s); gsub(/\$/, "\\$", s)
  return s
}
function flush(next_line,    i, doc, text) {
  if (n == 0) return
  doc = 0
  if (!seen_first) doc = 2
  else if (next_line !~ /^[ \t]*$/ && (next_line !~ /^[ \t]*(#|\}|public:|private:|protected:)/ || next_line ~ /^[ \t]*#[ \t]*define[ \t]/) && block_plain == 0) doc = 1
  for (i = 1; i <= n; i++) {
    if (doc) {
      text = buf[i]
      sub(/^[ \t]*\/\/ ?/, "", text)
      indent = buf[i]; sub(/\/\/.*$/, "", indent)
      if (doc == 2 && i == 1) print indent "/// @file"
      print indent "/// " escape(text)
    } else print buf[i]
  }
  seen_first = 1
  n = 0
  block_plain = 0
}
/^[ \t]*\/\/[^\/]/ || /^[ \t]*\/\/$/ {
  # A rule such as "// ------ section ---" is never documentation.
  if ($0 ~ /-----/) block_plain = 1
  buf[++n] = $0
  next
}
# A short comment after a declaration on its line documents that declaration
# (///<), so that each of a pair of accessors can carry its own line.
/[;}][ \t]+\/\/ / && !/^[ \t]*(\/\/|\}|#)/ {
  flush($0)
  match($0, /[;}][ \t]+\/\/ /)
  rest = escape(substr($0, RSTART + RLENGTH))
  code = substr($0, 1, RSTART)
  # A line declaring several names ("Int64 From, To;") gives each the line.
  if (code ~ /^[ \t]*[A-Za-z_][A-Za-z_0-9:<>]*[ \t]+[A-Za-z_][^(){};<>]*,[^(){};<>]*;$/) {
    n_names = split(code, part, ",")
    code = part[1]
    for (i = 2; i <= n_names; i++) code = code " /**< " rest " */," part[i]
  }
  print code " ///< " rest
  next
}
{ flush($0); print }
END { flush("") }
