"""The workbook of a KR-20 listing written with XlsxWriter in constant memory mode.

Usage: kr20_workbook.py LISTING OUTPUT.xlsx

Reads the listing as the program does (Windows-1252, fixed columns, a value
with a point before its decimals, a lot's rows carrying the lot's own summary)
and writes the same workbook the program
writes under a locale with the decimal comma: one sheet per lot, the lot's
summary along row 1, the titles in row 3, the animals from row 4, the money
format on the value column, columns as wide as their widest shown cell.
"""

import math
import sys

import xlsxwriter

MONEY = "R$ #,##0.00_);(R$ #,##0.00)"
SUMMARY_LABELS = ("Arquivo : ", "Data : ", "Hora : ", "Quantidade : ", "Peso Médio : ",
                  "Peso Bruto : ")
TITLES = ("IDENTIFICAÇÃO", "PESO", "GANHO", "VALOR", "CAMPO 1", "CAMPO 2", "CAMPO 3")


def field(line, first, last):
    return line[first - 1:last]


def trimmed(text):
    return text.strip(" \t\r\n\x00\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c\x0e\x0f"
                      "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f")


def read_lots(path):
    """Each lot: its name, date and time, its summary once read, its animals."""
    lots = []
    with open(path, encoding="cp1252", newline="") as listing:
        for line in listing:
            line = line.rstrip("\r\n")
            if line[:5] == "*****" or line[:18] == "|    IDENTIFICACAO" or line[:1] != "|":
                continue
            if line[:6] == "|LOTE:":
                lots.append({"summary": [trimmed(field(line, 8, 17)), field(line, 30, 37),
                                         field(line, 55, 59), "", "", ""], "rows": []})
            elif line[:6] == "|QTD.:":
                lots[-1]["summary"][3:] = [trimmed(field(line, 7, 10)),
                                           trimmed(field(line, 30, 37)),
                                           trimmed(field(line, 53, 60))]
            elif field(line, 21, 23) != "(-)":
                lots[-1]["rows"].append(
                    (trimmed(field(line, 4, 19)), int(trimmed(field(line, 30, 34))),
                     int(trimmed(field(line, 60, 64))), float(trimmed(field(line, 68, 77))),
                     trimmed(field(line, 40, 44)), trimmed(field(line, 47, 51)),
                     trimmed(field(line, 54, 58))))
    return lots


def char_pixels(c):
    if c in " .,:;'|!iljI":
        return 3
    if c in "frt()[]-/\\\"":
        return 4
    if c == "m":
        return 11
    if c in "MW":
        return 12
    if c == "w":
        return 10
    o = ord(c)
    if "A" <= c <= "Z" or o >= 0x80:
        return 8
    return 7


def text_pixels(text):
    return sum(char_pixels(c) for c in text)


def money_shown(value):
    return ("(R$ " if value < 0 else "R$ ") + "{:,.2f}".format(abs(value)) + ")"


def width(pixels):
    return min(math.ceil((pixels + 7) / 7 * 100) / 100, 255)


def sheet_name(taken, lot_name):
    name = "Lote " + lot_name
    for c in "[]:*?/\\":
        name = name.replace(c, "_")
    name = name[:31]
    base, n = name, 2
    while name.lower() in taken:
        suffix = " (%d)" % n
        name = base[:31 - len(suffix)] + suffix
        n += 1
    taken.add(name.lower())
    return name


def main():
    lots = read_lots(sys.argv[1])
    workbook = xlsxwriter.Workbook(sys.argv[2], {"constant_memory": True})
    workbook.set_properties({"title": "Korbane"})
    money = workbook.add_format({"num_format": MONEY})
    taken = set()
    for lot in lots:
        rows, summary = lot["rows"], lot["summary"]
        sheet = workbook.add_worksheet(sheet_name(taken, summary[0] if rows else ""))
        if not rows:
            continue
        widest = [0] * 7
        for c in range(6):
            text = SUMMARY_LABELS[c] + summary[c]
            sheet.write_string(0, c, text)
            widest[c] = max(widest[c], text_pixels(text))
        for c, title in enumerate(TITLES):
            sheet.write_string(2, c, title)
            widest[c] = max(widest[c], text_pixels(title))
        for r, (ident, peso, ganho, valor, cc1, cc2, cc3) in enumerate(rows, start=3):
            sheet.write_string(r, 0, ident)
            sheet.write_number(r, 1, peso)
            sheet.write_number(r, 2, ganho)
            sheet.write_number(r, 3, valor, money)
            sheet.write_string(r, 4, cc1)
            sheet.write_string(r, 5, cc2)
            sheet.write_string(r, 6, cc3)
            shown = (ident, str(peso), str(ganho), money_shown(valor), cc1, cc2, cc3)
            for c in range(7):
                widest[c] = max(widest[c], text_pixels(shown[c]))
        for c in range(7):
            if widest[c] > 0:
                sheet.set_column(c, c, width(widest[c]))
    workbook.close()


if __name__ == "__main__":
    main()
