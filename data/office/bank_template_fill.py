#!/usr/bin/python3
# Fills a bank's template workbook (kinds "5" and "6" of the bank payment file) in one headless
# LibreOffice run and stores it as an Excel 97-2003 workbook. Started by the payroll program:
#   bank_template_fill.py JOB.json SOFFICE PROFILE_URL PID_FILE
# The job names the template, the output path, the sheet, the count cell that tells where the rows
# continue, the header cells and the rows. A file "done" beside PID_FILE marks success; a failure
# leaves its reason (Turkish) as the last line on standard error and the template untouched.
import json
import os
import subprocess
import sys
import time
import uuid
from decimal import Decimal, ROUND_HALF_UP

import uno
from com.sun.star.beans import PropertyValue

FAILED = "DİKKAT! Hata oluştuğundan işlem yapılamadı..."


class Refusal(Exception):
    pass


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def connect(office, profile_url, pid_file):
    pipe = "kevra_bank_" + uuid.uuid4().hex
    proc = subprocess.Popen(
        [office, "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
         "-env:UserInstallation=" + profile_url,
         "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(pid_file, "w") as f:
        f.write(str(proc.pid))
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.time() + 90
    while True:
        try:
            ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            return proc, ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        except Exception:
            if proc.poll() is not None or time.time() > deadline:
                proc.kill()
                proc.wait()
                raise Refusal("EXCEL BAŞLATILAMIYOR")
            time.sleep(0.3)


def whole_number(cell):
    kind = cell.getType().value
    if kind == "VALUE":
        v = cell.getValue()
        if v == int(v) and v >= 0:
            return int(v)
    elif kind == "TEXT":
        t = cell.getString().strip()
        if t.isdigit():
            return int(t)
    raise Refusal(FAILED + "\nSayı hücresi tam sayı değil: " + cell.AbsoluteName.split(".")[-1].replace("$", ""))


def kurus(text):
    return int((Decimal(text) * 100).quantize(Decimal("1"), rounding=ROUND_HALF_UP))


def amount_text(k):
    # "0.##" with a decimal comma: 1250, 1250,5, 1250,25
    sign = "-" if k < 0 else ""
    k = abs(k)
    text = "%s%d" % (sign, k // 100)
    cents = k % 100
    if cents:
        text += ("," + "%02d" % cents).rstrip("0")
    return text


def put(sheet, ref, kind, value):
    cell = sheet.getCellRangeByName(ref)
    if kind == "n":
        cell.setValue(float(value))
    else:
        cell.setString(str(value))


def fill(desktop, job):
    template = job["template"]
    if not os.path.isfile(template):
        raise Refusal(FAILED + "\nŞablon dosyası bulunamadı: " + template)
    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(template)), "_blank", 0,
                                       (prop("Hidden", True),))
    if doc is None or not hasattr(doc, "Sheets"):
        raise Refusal(FAILED + "\nŞablon okunamadı: " + template)
    try:
        if not doc.Sheets.hasByName(job["sheet"]):
            raise Refusal(FAILED + "\nŞablonda " + job["sheet"] + " sayfası yok.")
        sheet = doc.Sheets.getByName(job["sheet"])
        count = whole_number(sheet.getCellRangeByName(job["countCell"]))
        first = job["firstRow"] + count
        for ref, kind, value in job["cells"]:
            put(sheet, ref, kind, value)
        total = 0
        column = job.get("totalColumn")
        if column:
            for r in range(job["firstRow"], first):
                cell = sheet.getCellRangeByName("%s%d" % (column, r))
                if cell.getType().value == "VALUE":
                    total += kurus(repr(cell.getValue()))
                elif cell.getString().strip():
                    total += kurus(cell.getString().strip().replace(".", "").replace(",", "."))
        for i, row in enumerate(job["rows"]):
            for col, kind, value in row:
                put(sheet, "%s%d" % (col, first + i), kind, value)
                if column and col == column:
                    total += kurus(value)
        if job.get("countOut"):
            put(sheet, job["countOut"], "t", str(count + len(job["rows"])))
        if job.get("totalOut"):
            put(sheet, job["totalOut"], "t", amount_text(total))
        doc.storeToURL(uno.systemPathToFileUrl(os.path.abspath(job["output"])),
                       (prop("FilterName", "MS Excel 97"), prop("Overwrite", True)))
    finally:
        doc.close(True)


def main():
    job_file, office, profile_url, pid_file = sys.argv[1:5]
    with open(job_file, encoding="utf-8") as f:
        job = json.load(f)
    proc = None
    try:
        proc, desktop = connect(office, profile_url, pid_file)
        fill(desktop, job)
        open(os.path.join(os.path.dirname(pid_file), "done"), "w").close()
        code = 0
    except Refusal as r:
        print(str(r), file=sys.stderr)
        code = 3
    except Exception as e:
        print("%s\n%s: %s" % (FAILED, type(e).__name__, e), file=sys.stderr)
        code = 1
    finally:
        if proc is not None:
            try:
                desktop.terminate()
            except Exception:
                pass
            try:
                proc.wait(timeout=30)
            except Exception:
                proc.kill()
                proc.wait()
    return code


if __name__ == "__main__":
    sys.exit(main())
