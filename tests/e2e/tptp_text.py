"""How the program writes a name, a distinct object or a file name, any bytes,
between the quotes of TPTP text: valid TPTP (printable ASCII, with the escapes
\\\\ and \\' or \\") and one to one, so that different names never print alike.

The bytes are first written in printable ASCII: a byte outside it as \\xHH (two
lower-case hexadecimal digits), and a run of backslashes that stands right
before an x or before such an escape doubled; then every backslash and every
quote of that text gets a backslash."""

def printable(byte):
    return 32 <= byte <= 126


def quote(data, quote_char="'"):
    """The text between the quotes for DATA (bytes, or a str taken as UTF-8, a lone
    surrogate of surrogateescape as its byte)."""
    if isinstance(data, str):
        data = data.encode("utf-8", "surrogateescape")
    text = []
    i = 0
    while i < len(data):
        byte = data[i]
        if byte == 0x5C:
            end = i
            while end < len(data) and data[end] == 0x5C:
                end += 1
            doubled = end < len(data) and (data[end] == ord("x") or not printable(data[end]))
            text.append("\\" * ((end - i) * (2 if doubled else 1)))
            i = end
            continue
        text.append(chr(byte) if printable(byte) else "\\x%02x" % byte)
        i += 1
    return "".join(text).replace("\\", "\\\\").replace(quote_char, "\\" + quote_char)


def quoted_atom(data):
    """The quoted atom of a name that is no lower-case word."""
    return "'" + quote(data, "'") + "'"
