#!/usr/bin/env python3
"""Turns USDA's ASCII package of the National Nutrient Database for Standard Reference,
Release 28 (sr28asc.zip, as USDA distributes it) into src/usda/usda-sr28-foods.txt, the
compact food table the program carries for its ingredient lookup.

    scripts/make_usda_foods.py path/to/sr28asc.zip [output]

Only the standard library is used. The output is Windows-1252 text, LF line ends:

    SAPOREL-FOODS 2
    # comment lines (the source and its citation)
    M <count>                  the distinct portion measures, one a line ("tbsp", "cup, chopped")
    F <count>                  the foods, one a line, in NDB number order:
    NDB_No TAB Long_Desc TAB 208 TAB 204 TAB 601 TAB 307 TAB 205 TAB 203 TAB portions TAB group
           TAB name TAB 606 TAB 605 TAB 291 TAB 269 TAB 328 TAB 301 TAB 303 TAB 306

The six nutrients are energy (kcal), fat, cholesterol, sodium, carbohydrate and protein per
100 g, written as USDA gives them; an empty field is a nutrient the database lacks for the food.
Portions are "amount:measure:grams" joined by ";", measure being a line number (from 0) of
the M block, in USDA's own order (Seq). The group is USDA's food group code (FdGrp_Cd, "0100").

After the name come the eight further nutrients of today's label per 100 g, written and left
empty like the six: saturated fat (g), trans fat (g), dietary fibre (g), total sugars (g),
vitamin D (D2 + D3, micrograms), calcium (mg), iron (mg) and potassium (mg). A first-version
table (SAPOREL-FOODS 1) ends at the name; the program reads both.

The name field is written empty here. The program's own name_usda_foods (built with the
program) then fills it with the ingredient name the lookup suggests for each food (empty when
it is the description itself), worked out once here rather than each time the lookup opens:

    build/name_usda_foods src/usda/usda-sr28-foods.txt
"""

import sys
import zipfile

NUTRIENTS = ("208", "204", "601", "307", "205", "203")
EXTRA_NUTRIENTS = ("606", "605", "291", "269", "328", "301", "303", "306")
CITATION = (
    "US Department of Agriculture, Agricultural Research Service, Nutrient Data Laboratory. "
    "USDA National Nutrient Database for Standard Reference, Release 28. Version Current: "
    "September 2015. Internet: http://www.ars.usda.gov/ba/bhnrc/ndl"
)


def records(archive, name):
    """The records of one file: fields split at ^, text fields without their ~."""
    text = archive.read(name).decode("cp1252")
    for line in text.split("\r\n"):
        if not line:
            continue
        yield [field[1:-1] if field.startswith("~") and field.endswith("~") else field for field in line.split("^")]


def number(text):
    """A USDA number as short as it reads: 5.0 -> 5, 0.50 -> 0.5, .5 -> 0.5."""
    text = text.strip()
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    if text.startswith("."):
        text = "0" + text
    return text or "0"


def clean(text):
    for bad in ("\t", "\n", "\r"):
        if bad in text:
            raise SystemExit(f"unexpected control character in {text!r}")
    return text


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    output = sys.argv[2] if len(sys.argv) == 3 else "src/usda/usda-sr28-foods.txt"
    with zipfile.ZipFile(sys.argv[1]) as archive:
        foods = [(f[0], clean(f[2]), f[1]) for f in records(archive, "FOOD_DES.txt")]
        values = {}
        for f in records(archive, "NUT_DATA.txt"):
            if f[1] in NUTRIENTS or f[1] in EXTRA_NUTRIENTS:
                values[(f[0], f[1])] = number(f[2])
        portions = {}
        for f in records(archive, "WEIGHT.txt"):
            portions.setdefault(f[0], []).append((int(f[1]), number(f[2]), clean(f[3]), number(f[4])))

    measures = sorted({p[2] for ps in portions.values() for p in ps})
    measure_index = {m: i for i, m in enumerate(measures)}
    lines = ["SAPOREL-FOODS 2", "# " + CITATION, "# Public domain. Written by scripts/make_usda_foods.py."]
    lines.append(f"M {len(measures)}")
    lines.extend(measures)
    lines.append(f"F {len(foods)}")
    for ndb, description, group in sorted(foods):
        fields = [ndb, description] + [values.get((ndb, n), "") for n in NUTRIENTS]
        own = sorted(portions.get(ndb, []))
        fields.append(";".join(f"{amount}:{measure_index[m]}:{grams}" for _, amount, m, grams in own))
        fields.append(group)
        fields.append("")  # the name, filled by name_usda_foods
        fields.extend(values.get((ndb, n), "") for n in EXTRA_NUTRIENTS)
        lines.append("\t".join(fields))
    with open(output, "wb") as out:
        out.write(("\n".join(lines) + "\n").encode("cp1252"))
    print(f"{output}: {len(foods)} foods, {sum(map(len, portions.values()))} portions, {len(measures)} measures")


if __name__ == "__main__":
    main()
