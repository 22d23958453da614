"""How the program writes a name, a distinct object or a file name, any bytes,
between the quotes of TPTP text: valid TPTP (printable ASCII, with the escapes
\\\\ and \\' or \\").

Text of printable ASCII is written as TPTP writes it: every backslash and every
quote gets a backslash. Any other byte is first written as the text \\xHH (two
lower-case hexadecimal digits). That text may be a name as written too, so a
run prints such an encoded name with the first number before its closing quote
that makes it a text no other name of the run prints as (shown_texts)."""

def printable(byte):
    return 32 <= byte <= 126


def quote(data, quote_char="'"):
    """The text between the quotes for DATA (bytes, or a str taken as UTF-8, a lone
    surrogate of surrogateescape as its byte), before any number of the run."""
    if isinstance(data, str):
        data = data.encode("utf-8", "surrogateescape")
    text = []
    for byte in data:
        if byte == 0x5C or byte == ord(quote_char):
            text.append("\\" + chr(byte))
        elif printable(byte):
            text.append(chr(byte))
        else:
            text.append("\\\\x%02x" % byte)
    return "".join(text)


def quoted_atom(data):
    """The quoted atom of a name that is no lower-case word, before any number of the run."""
    return "'" + quote(data, "'") + "'"


def shown_texts(names):
    """The texts that quoted names (or distinct objects) of a run print as, for
    NAMES, pairs of the text quoted_atom (or quote) gives a name and its bytes,
    no two of one name: a printable name's text as it is; an encoded one's, or,
    when another name prints as that, the first with a number from 0 before its
    closing quote that none does. With at most one encoded name to each text,
    as in the tests, that does not hang on the order the names are read in."""
    def plain(data):
        return all(printable(b) for b in data)
    taken = {text for text, data in names if plain(data)}
    shown = []
    for text, data in names:
        if not plain(data):
            numbered = (text[:-1] + str(i) + text[-1] for i in range(len(names) + 1))
            text = text if text not in taken else next(t for t in numbered if t not in taken)
            taken.add(text)
        shown.append(text)
    return shown
