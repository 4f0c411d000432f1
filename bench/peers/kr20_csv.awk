# The peer of vezu-convert for a KR-20 listing, in one pass: the CSV on
# standard output, or with -v summary=1 only the summary vezu-convert's
# --summary prints (every row is still read, as a parse reads it). Rows wait
# for their lot's summary line.
function trim(s) {
    gsub(/^[ \t\r]+|[ \t\r]+$/, "", s)
    return s
}

function value(s) {
    s = sprintf("%.4f", s + 0)
    sub(/0+$/, "", s)
    sub(/\.$/, "", s)
    return s
}

function flush(    i) {
    for (i = 1; i <= rows; i++) {
        printf "%s;%s;%s;%s\r\n", row[i], quantity, average, gross
    }
    rows = 0
}

BEGIN {
    if (!summary) {
        printf "ANIMAL;PESO;GANHO;VALOR;CAMPO 1;CAMPO 2;CAMPO 3;ARQUIVO;DATA;HORA;QUANTIDADE;PESO M\311DIO;PESO BRUTO;\r\n"
    }
}

substr($0, 1, 1) != "|" { next }
substr($0, 1, 18) == "|    IDENTIFICACAO" { next }

substr($0, 1, 6) == "|LOTE:" {
    if (!summary) {
        flush()
    }
    lots++
    s1 = trim(substr($0, 8, 10))
    s2 = substr($0, 30, 8)
    s3 = substr($0, 55, 5)
    quantity = average = gross = ""
    next
}

substr($0, 1, 6) == "|QTD.:" {
    s4 = quantity = trim(substr($0, 7, 4))
    s5 = average = trim(substr($0, 30, 8))
    s6 = gross = trim(substr($0, 53, 8))
    next
}

substr($0, 21, 3) == "(-)" { next }

{
    records++
    line = trim(substr($0, 4, 16)) ";" (trim(substr($0, 30, 5)) + 0) ";" \
        (trim(substr($0, 60, 5)) + 0) ";" value(trim(substr($0, 68, 10))) ";" \
        trim(substr($0, 40, 5)) ";" trim(substr($0, 47, 5)) ";" trim(substr($0, 54, 5)) ";" \
        s1 ";" s2 ";" s3
    if (!summary) {
        row[++rows] = line
    }
}

END {
    if (summary) {
        printf "S1=%s\nS2=%s\nS3=%s\nS4=%s\nS5=%s\nS6=%s\nlots=%d\nrecords=%d\n", \
            s1, s2, s3, s4, s5, s6, lots, records
    } else {
        flush()
    }
}
