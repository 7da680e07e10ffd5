# The console fonts (Debian's console-setup-linux) that the browser screen's glyph atlases are
# built from, in the order font_atlas takes them: FullGreek covers all of code page 437 but four
# letters, which Lat15 has; the other code pages take their letters from the same fonts and
# from Lat2 (Latin-2), FullCyrSlav (Cyrillic) and Hebrew, after 437's two, so that the box and
# block characters are 437's glyphs on every page.
set(QX_CONSOLE_FONT_DIR /usr/share/consolefonts)
set(QX_CONSOLE_FONTS FullGreek-VGA16 Lat15-VGA16 Lat2-VGA16 FullCyrSlav-VGA16 Hebrew-VGA16)
