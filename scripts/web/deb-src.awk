# Turns the deb822 apt entries of one Debian release (-v code=bookworm: its suites and their -updates,
# -security, ...) into deb-src entries for the same archives.
BEGIN { RS = ""; FS = "\n" }
{
  types = ""; keep = ""; ours = 0; off = 0
  for (i = 1; i <= NF; i++) {
    line = $i
    if (line ~ /^#/) continue
    if (line ~ /^Types:/) { types = line; continue }
    if (line ~ /^Enabled:[ \t]*[Nn]o/) off = 1
    if (line ~ /^Suites:/) {
      n = split(substr(line, 8), s, " ")
      for (j = 1; j <= n; j++) if (s[j] == code || index(s[j], code "-") == 1) ours = 1
    }
    keep = keep line "\n"
  }
  if (ours && !off && types ~ /[ \t]deb([ \t]|$)/) printf "Types: deb-src\n%s\n", keep
}
