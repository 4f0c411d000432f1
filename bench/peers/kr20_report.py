#!/usr/bin/python3
"""The PDF report of the first lot of a KR-20 listing, drawn with ReportLab's
canvas in one straightforward pass: the same A4 pages, texts and rules as
Korbane Vezu's report (Helvetica, uncompressed), the logo on page 1.

usage: kr20_report.py LISTING OUTPUT.pdf LOGO.jpg
"""
import sys

from reportlab.lib.utils import ImageReader
from reportlab.pdfgen import canvas

PT = 72.0 / 96.0  # layout units (96 dpi) to points
MM = 3.77953  # layout units per millimetre
PAGE_W, PAGE_H = 210 * 72 / 25.4, 297 * 72 / 25.4
MARGIN = 10 * MM
AREA_H = 277 * MM
ROW_H = 18.89765
TITLE_H = 117.16543
HEADER_H = 18.89765
SUMMARY_H = 22.67718
FOOTER_H = 22.67718
ASCENT = 0.905
COLUMNS = [(4, 212), (222, 64), (292, 64), (362, 124), (492, 70), (568, 70), (644, 70)]
HEADINGS = ["IDENTIFICAÇÃO:", "PESO:", "GANHO:", "VALOR:", "CAMPO 1:", "CAMPO 2:", "CAMPO 3:"]
AREA_W = 718.1107


def money(cents):
    whole, part = divmod(abs(cents), 100)
    digits = f"{whole:,}".replace(",", ".")
    return ("-" if cents < 0 else "") + f"R$ {digits},{part:02d}"


def read_first_lot(path):
    lot, summary, rows = None, None, []
    with open(path, encoding="cp1252") as listing:
        for line in listing:
            line = line.rstrip("\r\n")
            if line.startswith("|LOTE:"):
                if lot is not None:
                    break
                lot = (line[7:17].strip(), line[29:37], line[54:59])
            elif line.startswith("|QTD.:"):
                summary = (line[6:10].strip(), line[29:37].strip(), line[52:60].strip())
            elif line.startswith("|    IDENTIFICACAO") or line.startswith("*****"):
                continue
            elif line.startswith("|") and lot is not None:
                value = line[67:77].strip()
                whole, _, part = value.partition(".")
                cents = int(whole) * 100 + (int(part.ljust(2, "0")) if part else 0)
                rows.append((line[3:19].strip(), str(int(line[29:34])), str(int(line[59:64])),
                             money(cents), line[39:44].strip(), line[46:51].strip(),
                             line[53:58].strip()))
    return lot, summary, rows


def fits(y, height):
    # A band that would end just on the footer goes to the next page, as the
    # report's own rounding has it.
    return y + height < AREA_H - FOOTER_H - 1e-6


def pages(rows):
    count, y = 1, TITLE_H + HEADER_H
    for _ in range(rows):
        if not fits(y, ROW_H):
            count, y = count + 1, HEADER_H
        y += ROW_H
    return count if fits(y, SUMMARY_H) else count + 1


class Report:
    def __init__(self, out, logo):
        self.c = canvas.Canvas(out, pagesize=(PAGE_W, PAGE_H), pageCompression=0)
        self.c.setLineWidth(PT)
        self.logo = ImageReader(logo)
        self.page = 0
        self.font = None

    def text(self, left, top, width, text, size=13, bold=False, align="center"):
        c = self.c
        font = ("Helvetica-Bold" if bold else "Helvetica", size * PT)
        if font != self.font:
            c.setFont(*font)
            self.font = font
        baseline = PAGE_H - (MARGIN + top + 1 + ASCENT * size) * PT
        x = (MARGIN + left) * PT
        if align == "center":
            c.drawCentredString(x + width * PT / 2, baseline, text)
        else:
            c.drawRightString(x + (width - 2) * PT, baseline, text)

    def rule(self, left, y, width):
        self.c.line((MARGIN + left) * PT, PAGE_H - (MARGIN + y) * PT, (MARGIN + left + width) * PT,
                    PAGE_H - (MARGIN + y) * PT)

    def next_page(self):
        self.c.showPage()
        self.c.setLineWidth(PT)
        self.font = None
        self.page += 1

    def header(self, y):
        for (left, width), heading in zip(COLUMNS, HEADINGS):
            self.text(left, y, width, heading, bold=True)
        self.rule(0, y + HEADER_H, AREA_W)

    def footer(self, total):
        y = AREA_H - FOOTER_H
        self.rule(0, y, AREA_W)
        self.text(0, y, AREA_W, f"Página: {self.page} de {total}", align="right")

    def draw(self, lot, summary, rows):
        total = pages(len(rows))
        c = self.c
        self.page = 1
        c.drawImage(self.logo, (MARGIN + 2.55906) * PT, PAGE_H - (MARGIN + 5.77953 + 90.70872) * PT,
                    166.29932 * PT, 90.70872 * PT, preserveAspectRatio=True)
        self.rule(168.85838, 0, 549.25232)
        self.rule(168.85838, 22.67718, 549.25232)
        self.text(168.85838, 0, 549.25232, "RELATÓRIO DE PESAGENS", size=19)
        lines = (f"ARQUIVO: {lot[0]}     DATA: {lot[1]}     HORA: {lot[2]}",
                 f"QUANT: {summary[0]}     PESO MÉDIO: {summary[1]}     PESO BRUTO: {summary[2]}")
        self.text(172.85838, 44.67718, 545.25232, lines[0], size=16)
        self.text(172.85838, 67.03154, 545.25232, lines[1], size=16)
        self.rule(0, 93.38582677 + 18.89765, AREA_W)
        y = TITLE_H
        self.header(y)
        y += HEADER_H
        for row in rows:
            if not fits(y, ROW_H):
                self.footer(total)
                self.next_page()
                self.header(0)
                y = HEADER_H
            for (left, width), value in zip(COLUMNS, row):
                if value:
                    self.text(left, y, width, value)
            y += ROW_H
        if not fits(y, SUMMARY_H):
            self.footer(total)
            self.next_page()
            self.header(0)
            y = HEADER_H
        self.rule(0, y, AREA_W)
        self.text(0, y, AREA_W, "Final do arquivo")
        self.footer(total)
        c.showPage()
        c.save()


def main():
    lot, summary, rows = read_first_lot(sys.argv[1])
    Report(sys.argv[2], sys.argv[3]).draw(lot, summary, rows)


main()
