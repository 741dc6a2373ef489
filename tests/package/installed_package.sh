#!/usr/bin/env bash
# The Debian package as an office gets it: unpacked into a temporary root (dpkg-deb -x), its programs
# run from there with a private home: the help, a new demo database, the month's payroll and its printout.
# Skips (77) when the package has not been built (scripts/package; scripts/test builds it).
set -euo pipefail
deb="$1"
if [ ! -f "$deb" ]; then
  echo "ATLANDI: $deb yok; paket scripts/package ile yapılır."
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/kok"
export HOME="$work/ev"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$root" "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$HOME"
dpkg-deb -x "$deb" "$root"
fail() { echo "HATA: $*" >&2; exit 1; }

# What the package carries, where the desktop and the shell look for it.
for f in usr/bin/bordro usr/bin/bordro-cli usr/share/kevra-bordro/bank_template_fill.py \
  usr/share/applications/kevra-bordro.desktop usr/share/metainfo/tr.kevra.bordro.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/kevra-bordro.svg usr/share/man/man1/bordro.1.gz \
  usr/share/man/man1/bordro-cli.1.gz usr/share/bash-completion/completions/bordro-cli \
  usr/share/doc/kevra-bordro/copyright; do
  [ -e "$root/$f" ] || fail "pakette yok: $f"
done
for size in 16 32 48 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/kevra-bordro.png"
  [ "$(file -b "$png" | grep -o "$size x $size")" = "$size x $size" ] || fail "simge ${size}x${size} değil: $png"
done

cli="$root/usr/bin/bordro-cli"
# The packaged manual page is the one the packaged program makes.
cmp -s <(gzip -dc "$root/usr/share/man/man1/bordro-cli.1.gz") <("$cli" help --man bordro-cli) || fail "kılavuz sayfası programla uyuşmuyor"
"$cli" help | grep '^Kullanım: bordro-cli KOMUT' >/dev/null || fail "help"
db="$HOME/veri/PERSONEL.GDB"
mkdir -p "$HOME/veri"
"$cli" init --db "$db" --demo 10 | grep '10 örnek işçi' >/dev/null || fail "init --demo 10"
year="$(date +%Y)"
month="$(date +%-m)"
"$cli" run --db "$db" --year "$year" --month "$month" | grep 'personel yazıldı' >/dev/null || fail "run"
"$cli" print --db "$db" --year "$year" --month "$month" --form short --pdf "$HOME/bordro.pdf" >/dev/null || fail "print"
text="$(pdftotext "$HOME/bordro.pdf" -)"
for line in 'İŞÇİ ÜCRET BORDROSU' "AİT OLDUĞU AY : .* $year" 'Genel Toplam'; do
  grep "$line" >/dev/null <<<"$text" || fail "bordro PDF'inde yok: $line"
done
# The completion loads into bash and completes the packaged program's commands.
got="$(bash -c "source '$root/usr/share/bash-completion/completions/bordro-cli'; COMP_WORDS=(bordro-cli ini); COMP_CWORD=1; _bordro_cli; echo \"\${COMPREPLY[*]}\"")"
[ "$got" = "init init-accounting" ] || fail "tamamlama: '$got'"
echo "paket denendi: $deb"
