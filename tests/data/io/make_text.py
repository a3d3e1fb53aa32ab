#!/usr/bin/python3
# Writes the text fixtures of the io tests: numpy's savetxt writes its own, and the files of R,
# pandas and spreadsheets are written byte for byte as those tools write them, with the call
# that writes each in its comment.
import os

import numpy as np

here = os.path.dirname(os.path.abspath(__file__))


def write(name, data):
    with open(os.path.join(here, name), "wb") as f:
        f.write(data.encode("utf-8") if isinstance(data, str) else data)


grid = np.array([[1.5, 2.5, 3.5], [4.0, 5.0, 6.0]])

# numpy
np.savetxt(os.path.join(here, "savetxt.txt"), grid)
np.savetxt(os.path.join(here, "savetxt_header.csv"), grid, delimiter=",", header="c1,c2,c3",
           comments="")
np.savetxt(os.path.join(here, "savetxt_comment.csv"), grid, delimiter=",", fmt="%g",
           header="heights in m")
np.savetxt(os.path.join(here, "savetxt_tab.tsv"), grid, delimiter="\t", fmt="%g")
np.savetxt(os.path.join(here, "savetxt_trailing.csv"), grid, delimiter=",", fmt="%g",
           newline=",\n")
np.savetxt(os.path.join(here, "savetxt_row.csv"), grid[:1], delimiter=",", fmt="%g")
np.savetxt(os.path.join(here, "savetxt_vector.txt"), np.arange(3.0), fmt="%g")

# R: write.csv(m) of a matrix with an NA; write.csv2 (semicolons, decimal commas); a data frame
# with row names; a column name that holds a line break.
write("r_write_csv.csv", '"","V1","V2","V3"\n"1",1.5,2,NA\n"2",3,4,5\n')
write("r_write_csv2.csv", '"";"V1";"V2"\n"1";1,5;-2,25\n"2";NA;4\n')
write("r_row_names.csv", '"","x","y"\n"a",1,2\n"b",3,4\n')
write("r_line_break.csv", '"","depth\n(m)","width"\n"1",1,2\n"2",3,4\n')

# pandas: to_csv() with its index; of a frame whose index has a name (rename_axis("idx"));
# index=False; the integer column names of a frame made from an array, index=False;
# sep=";", decimal=",", na_rep="NA"; decimal="," with the comma separator, which quotes.
write("pandas_index.csv", ",a,b\n0,1.5,\n1,,4.5\n")
write("pandas_named_index.csv", "idx,a,b\n0,1.5,2.5\n1,3.0,4.0\n2,5.0,6.0\n")
write("pandas_no_index.csv", "a,b,c\n1.5,2.5,3.5\n4.0,5.0,6.0\n")
write("pandas_column_numbers.csv", "0,1,2\n0.5,1.5,2.5\n3.0,4.0,5.5\n")
write("pandas_semicolon.csv", ";a;b\n0;1,5;NA\n1;2,25;3\n")
write("pandas_decimal_comma.csv", ',a,b\n0,"1,5","2,0"\n1,"3,25","4,0"\n')

# Spreadsheets: "Unicode Text" (UTF-16 with its mark, tabs, CR LF); a CSV of a European locale
# (UTF-8 with its mark, semicolons, decimal commas, CR LF); missing-value words of databases.
write("spreadsheet_utf16.txt", "\ufeffx\t1\t2\r\n10\t0,5\t1,5\r\n20\t2\t3\r\n".encode("utf-16-le"))
write("spreadsheet_semicolon.csv", "\ufeffH\u00f6he;1;2\r\nA;0,5;1,5\r\nB;2;3\r\n")
write("missing_words.csv", "1,N/A,3\nnull,-,6\nNULL,NaN,9\n")

# Blanks and tabs aligned by hand.
write("aligned.dat", "7  8\t9.25\n1 \t 2 3\n")
