/*
 * Holds the table of languages the lexer works from and picks the entry that suits a file. Each
 * language is put together at compile time from small constant arrays: sorted words, then word
 * tables with a hash index, then comment and string rules, and last a Language record whose
 * character classes are worked out by classified(). Records and word tables hold views into those
 * arrays, which last as long as the program, so the pointers and spans handed out stay valid. A
 * lookup tries the file's name against the whole table first and reads the #! line only when no
 * name fits. Static assertions check the tables, so a badly ordered or incomplete one stops the
 * build.
 */
#include "text/code_languages.h"

#include <algorithm>
#include <array>

namespace tarn {

namespace {

namespace rule = delimited_rule;
namespace shape = language_rule;
using enum Token;

// A word table is sorted, holds every word once, no word longer than the lexer looks up, and
// leaves its hash index half free.
template <size_t N> constexpr bool sorted_words(const std::array<std::string_view, N>& words) {
    // With 512 slots a table may hold 256 words at most. The free slots matter for more than
    // speed: WordTable::holds ends its search for an unknown word at a free slot, so a full index
    // would keep it going round for ever. The adjacent_find looks for a neighbour that is not
    // strictly greater, which catches a word out of order and a word given twice in one test.
    return N * 2 <= WordTable::slot_count &&
           std::all_of(words.begin(), words.end(),
                       [](std::string_view w) { return w.size() <= longest_table_word; }) &&
           std::adjacent_find(words.begin(), words.end(),
                              [](std::string_view a, std::string_view b) { return !(a < b); }) ==
               words.end();
}

// clang-format off

constexpr std::array c_keywords = std::to_array<std::string_view>({
    "_Alignas", "_Alignof", "_Atomic", "_Generic", "_Noreturn", "_Static_assert", "_Thread_local",
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "break", "case",
    "catch", "class", "co_await", "co_return", "co_yield", "compl", "concept", "const",
    "const_cast", "consteval", "constexpr", "constinit", "continue", "decltype", "default",
    "delete", "do", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false",
    "final", "for", "friend", "goto", "if", "inline", "mutable", "namespace", "new", "noexcept",
    "not", "not_eq", "nullptr", "operator", "or", "or_eq", "override", "private", "protected",
    "public", "register", "reinterpret_cast", "requires", "restrict", "return", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw",
    "true", "try", "typedef", "typeid", "typename", "union", "using", "virtual", "volatile",
    "while", "xor", "xor_eq"
});
// The count is a guard of its own: two string literals with a lost comma between them join into
// one word and still compile, and the sorted order may survive that, but the count falls by one.
// Whoever adds or removes a word changes the number here too.
static_assert(sorted_words(c_keywords) && c_keywords.size() == 88);

// The order is that of the bytes, not of a dictionary: capitals come before '_', and '_' before
// small letters, so FILE, _Bool, bool. Digits compare one by one, which puts int16_t before
// int8_t, since '1' is less than '8'.
constexpr std::array c_types = std::to_array<std::string_view>({
    "FILE", "_Bool", "_Complex", "bool", "char", "char16_t", "char32_t", "char8_t", "double",
    "float", "int", "int16_t", "int32_t", "int64_t", "int8_t", "intmax_t", "intptr_t", "long",
    "off_t", "pid_t", "ptrdiff_t", "short", "signed", "size_t", "ssize_t", "time_t", "uint16_t",
    "uint32_t", "uint64_t", "uint8_t", "uintmax_t", "uintptr_t", "unsigned", "va_list", "void",
    "wchar_t"
});
static_assert(sorted_words(c_types) && c_types.size() == 36);

constexpr std::array python_keywords = std::to_array<std::string_view>({
    "False", "None", "True", "and", "as", "assert", "async", "await", "break", "case", "class",
    "continue", "def", "del", "elif", "else", "except", "finally", "for", "from", "global", "if",
    "import", "in", "is", "lambda", "match", "nonlocal", "not", "or", "pass", "raise", "return",
    "try", "while", "with", "yield"
});
static_assert(sorted_words(python_keywords) && python_keywords.size() == 37);

// Besides true built-ins this takes in self and cls, which are only names by custom in Python, so
// they are shown in the colour of types.
constexpr std::array python_builtins = std::to_array<std::string_view>({
    "Exception", "abs", "all", "any", "bool", "bytearray", "bytes", "callable", "chr",
    "classmethod", "cls", "dict", "dir", "divmod", "enumerate", "filter", "float", "format",
    "frozenset", "getattr", "hasattr", "hash", "hex", "id", "input", "int", "isinstance",
    "issubclass", "iter", "len", "list", "map", "max", "min", "next", "object", "oct", "open",
    "ord", "pow", "print", "property", "range", "repr", "reversed", "round", "self", "set",
    "setattr", "slice", "sorted", "staticmethod", "str", "sum", "super", "tuple", "type", "vars",
    "zip"
});
static_assert(sorted_words(python_builtins) && python_builtins.size() == 59);

constexpr std::array shell_keywords = std::to_array<std::string_view>({
    "case", "do", "done", "elif", "else", "esac", "fi", "for", "function", "if", "in", "select",
    "then", "time", "until", "while"
});
static_assert(sorted_words(shell_keywords) && shell_keywords.size() == 16);

// Commands the shell runs itself, kept apart from the words of its grammar so that they take the
// colour of Type. The two tables share no word: time is a keyword, times a builtin.
constexpr std::array shell_builtins = std::to_array<std::string_view>({
    "alias", "bg", "break", "cd", "command", "continue", "declare", "echo", "eval", "exec", "exit",
    "export", "false", "fg", "getopts", "hash", "jobs", "kill", "let", "local", "printf", "pwd",
    "read", "readonly", "return", "set", "shift", "source", "test", "times", "trap", "true", "type",
    "typeset", "ulimit", "umask", "unalias", "unset", "wait"
});
static_assert(sorted_words(shell_builtins) && shell_builtins.size() == 39);

// No WordTable is made of these: they go to the language's first_words, since a word such as
// include or private is a directive only at the head of a line and an ordinary name elsewhere.
// "-include" stands first because '-' sorts before the letters.
constexpr std::array make_directives = std::to_array<std::string_view>({
    "-include", "define", "else", "endef", "endif", "export", "ifdef", "ifeq", "ifndef", "ifneq",
    "include", "override", "private", "sinclude", "undefine", "unexport", "vpath"
});
static_assert(sorted_words(make_directives) && make_directives.size() == 17);

// Pascal ignores case, so its words stand here in lower case. WordTable::holds compares exactly,
// and an entry with a capital would not be found by a word folded to lower case.
constexpr std::array pascal_keywords = std::to_array<std::string_view>({
    "absolute", "and", "array", "asm", "begin", "case", "const", "constructor", "destructor", "div",
    "do", "downto", "else", "end", "except", "exports", "external", "false", "file", "finalization",
    "finally", "for", "forward", "function", "goto", "if", "implementation", "in", "inherited",
    "initialization", "inline", "interface", "is", "label", "library", "mod", "nil", "not",
    "object", "of", "or", "packed", "private", "procedure", "program", "property", "protected",
    "public", "published", "raise", "record", "repeat", "set", "shl", "shr", "then", "to", "true",
    "try", "type", "unit", "until", "uses", "var", "virtual", "while", "with", "xor"
});
static_assert(sorted_words(pascal_keywords) && pascal_keywords.size() == 68);

constexpr std::array pascal_types = std::to_array<std::string_view>({
    "ansistring", "boolean", "byte", "cardinal", "char", "comp", "double", "extended", "int64",
    "integer", "longint", "longword", "pointer", "qword", "real", "shortint", "single", "smallint",
    "string", "text", "widechar", "word"
});
static_assert(sorted_words(pascal_types) && pascal_types.size() == 22);

constexpr std::array basic_keywords = std::to_array<std::string_view>({
    "and", "as", "base", "beep", "call", "case", "chain", "circle", "clear", "close", "cls",
    "color", "common", "const", "data", "declare", "def", "defdbl", "defint", "deflng", "defsng",
    "defstr", "dim", "do", "else", "elseif", "end", "eqv", "erase", "error", "exit", "field", "for",
    "function", "get", "gosub", "goto", "if", "imp", "input", "is", "kill", "let", "line", "locate",
    "loop", "lprint", "lset", "mod", "name", "next", "not", "on", "open", "option", "or", "out",
    "paint", "palette", "play", "poke", "preset", "print", "pset", "put", "randomize", "read",
    "redim", "reset", "restore", "resume", "return", "rset", "run", "screen", "seek", "select",
    "shared", "shell", "sleep", "sound", "static", "step", "stop", "sub", "swap", "system", "then",
    "to", "type", "until", "using", "view", "wait", "wend", "while", "width", "window", "write",
    "xor"
});
static_assert(sorted_words(basic_keywords) && basic_keywords.size() == 100);

// The '$' is part of the name, which works because BASIC's record lists '$' among its word
// characters. So string and string$ are two entries, and input$ is found here while input is a
// keyword. A word sorts before the longer one it begins.
constexpr std::array basic_functions = std::to_array<std::string_view>({
    "abs", "asc", "atn", "cdbl", "chr$", "cint", "clng", "cos", "csng", "csrlin", "date$", "double",
    "environ$", "eof", "erl", "err", "exp", "fix", "fre", "hex$", "inkey$", "inp", "input$",
    "instr", "int", "integer", "lcase$", "left$", "len", "loc", "lof", "log", "long", "ltrim$",
    "mid$", "oct$", "peek", "pos", "right$", "rnd", "rtrim$", "sgn", "sin", "single", "space$",
    "spc", "sqr", "str$", "string", "string$", "tab", "tan", "time$", "timer", "ucase$", "val",
    "varptr"
});
static_assert(sorted_words(basic_functions) && basic_functions.size() == 57);

// The largest of the tables: 143 words need 286 slots under the half-free rule, well within 512.
// Many mnemonics share a length and their first and last letters, and so a starting slot: jae,
// jbe, jge, jle, jne and jpe all start at slot 184 and spread to the free slots after it.
constexpr std::array assembly_mnemonics = std::to_array<std::string_view>({
    "aaa", "aad", "aam", "aas", "adc", "add", "and", "bswap", "bt", "btc", "btr", "bts", "call",
    "cbw", "cdq", "clc", "cld", "cli", "cmc", "cmp", "cmpsb", "cmpsd", "cmpsw", "cpuid", "cwd",
    "cwde", "daa", "das", "dec", "div", "enter", "hlt", "idiv", "imul", "in", "inc", "int", "into",
    "iret", "iretd", "ja", "jae", "jb", "jbe", "jc", "jcxz", "je", "jecxz", "jg", "jge", "jl",
    "jle", "jmp", "jna", "jnae", "jnb", "jnbe", "jnc", "jne", "jng", "jnge", "jnl", "jnle", "jno",
    "jnp", "jns", "jnz", "jo", "jp", "jpe", "jpo", "js", "jz", "lahf", "lds", "lea", "leave", "les",
    "lock", "lodsb", "lodsd", "lodsw", "loop", "loope", "loopne", "loopnz", "loopz", "mov", "movsb",
    "movsd", "movsw", "movsx", "movzx", "mul", "neg", "nop", "not", "or", "out", "pop", "popa",
    "popad", "popf", "popfd", "push", "pusha", "pushad", "pushf", "pushfd", "rcl", "rcr", "rdtsc",
    "rep", "repe", "repne", "repnz", "repz", "ret", "retf", "retn", "rol", "ror", "sahf", "sal",
    "sar", "sbb", "scasb", "scasd", "scasw", "shl", "shr", "stc", "std", "sti", "stosb", "stosd",
    "stosw", "sub", "syscall", "test", "xchg", "xlat", "xor"
});
static_assert(sorted_words(assembly_mnemonics) && assembly_mnemonics.size() == 143);

// Holds the size and distance words of operands (byte, dword, ptr, near, offset) along with the
// registers, so that all of an operand's fixed words take one colour. r10 to r15 come before r8 in
// byte order.
constexpr std::array assembly_registers = std::to_array<std::string_view>({
    "ah", "al", "ax", "bh", "bl", "bp", "bx", "byte", "ch", "cl", "cs", "cx", "dh", "di", "dl",
    "ds", "dword", "dx", "eax", "ebp", "ebx", "ecx", "edi", "edx", "es", "esi", "esp", "far", "fs",
    "gs", "ip", "near", "offset", "ptr", "qword", "r10", "r11", "r12", "r13", "r14", "r15", "r8",
    "r9", "rax", "rbp", "rbx", "rcx", "rdi", "rdx", "rsi", "rsp", "seg", "short", "si", "sp", "ss",
    "tbyte", "word"
});
static_assert(sorted_words(assembly_registers) && assembly_registers.size() == 58);

// Entries that begin with '%' or '.' can be met as single words only because the assembly record
// names both signs in word_starts. '%' sorts before '.', and both before the letters.
constexpr std::array assembly_directives = std::to_array<std::string_view>({
    "%assign", "%define", "%else", "%endif", "%endmacro", "%endrep", "%if", "%ifdef", "%ifndef",
    "%include", "%macro", "%rep", ".code", ".const", ".data", ".model", ".stack", ".startup",
    "align", "assume", "bits", "db", "dd", "dq", "dt", "dw", "end", "endm", "endp", "ends", "equ",
    "extern", "extrn", "global", "include", "macro", "org", "proc", "public", "resb", "resd",
    "resq", "resw", "section", "segment", "times"
});
static_assert(sorted_words(assembly_directives) && assembly_directives.size() == 46);

constexpr std::array javascript_keywords = std::to_array<std::string_view>({
    "async", "await", "break", "case", "catch", "class", "const", "continue", "debugger", "default",
    "delete", "do", "else", "export", "extends", "false", "finally", "for", "from", "function",
    "get", "if", "import", "in", "instanceof", "let", "new", "null", "of", "return", "set",
    "static", "super", "switch", "this", "throw", "true", "try", "typeof", "undefined", "var",
    "void", "while", "with", "yield"
});
static_assert(sorted_words(javascript_keywords) && javascript_keywords.size() == 45);

constexpr std::array javascript_builtins = std::to_array<std::string_view>({
    "Array", "ArrayBuffer", "BigInt", "Boolean", "Date", "Error", "Function", "Infinity", "JSON",
    "Map", "Math", "NaN", "Number", "Object", "Promise", "Proxy", "Reflect", "RegExp", "Set",
    "String", "Symbol", "TypeError", "WeakMap", "WeakSet", "console", "document", "globalThis",
    "module", "require", "window"
});
static_assert(sorted_words(javascript_builtins) && javascript_builtins.size() == 30);

// Rust heeds case, so Self and self are separate words, and the capital puts Self first.
constexpr std::array rust_keywords = std::to_array<std::string_view>({
    "Self", "as", "async", "await", "break", "const", "continue", "crate", "dyn", "else", "enum",
    "extern", "false", "fn", "for", "if", "impl", "in", "let", "loop", "match", "mod", "move",
    "mut", "pub", "ref", "return", "self", "static", "struct", "super", "trait", "true", "type",
    "union", "unsafe", "use", "where", "while"
});
static_assert(sorted_words(rust_keywords) && rust_keywords.size() == 39);

constexpr std::array rust_types = std::to_array<std::string_view>({
    "Arc", "Box", "Cell", "Err", "HashMap", "None", "Ok", "Option", "Rc", "RefCell", "Result",
    "Some", "String", "Vec", "bool", "char", "f32", "f64", "i128", "i16", "i32", "i64", "i8",
    "isize", "str", "u128", "u16", "u32", "u64", "u8", "usize"
});
static_assert(sorted_words(rust_types) && rust_types.size() == 31);

constexpr std::array go_keywords = std::to_array<std::string_view>({
    "break", "case", "chan", "const", "continue", "default", "defer", "else", "fallthrough",
    "false", "for", "func", "go", "goto", "if", "import", "interface", "iota", "map", "nil",
    "package", "range", "return", "select", "struct", "switch", "true", "type", "var"
});
static_assert(sorted_words(go_keywords) && go_keywords.size() == 29);

// Go's predeclared functions (append, len, make) stand among its types: neither are reserved
// words, and both take the colour of Type.
constexpr std::array go_types = std::to_array<std::string_view>({
    "any", "append", "bool", "byte", "cap", "clear", "close", "comparable", "complex", "complex128",
    "complex64", "copy", "delete", "error", "float32", "float64", "imag", "int", "int16", "int32",
    "int64", "int8", "len", "make", "max", "min", "new", "panic", "print", "println", "real",
    "recover", "rune", "string", "uint", "uint16", "uint32", "uint64", "uint8", "uintptr"
});
static_assert(sorted_words(go_types) && go_types.size() == 40);

// The only bare words JSON allows. They are matched in this exact case, so True is not among them.
constexpr std::array json_words = std::to_array<std::string_view>({
    "false", "null", "true"
});
static_assert(sorted_words(json_words) && json_words.size() == 3);

// ---- C and C++ ----
constexpr std::array c_files = std::to_array<std::string_view>({
    "*.c", "*.h", "*.cc", "*.cpp", "*.cxx", "*.c++", "*.hh", "*.hpp", "*.hxx", "*.h++", "*.inl"});
// Each pair gives a word list and the token its words become. The WordTable constructor builds the
// hash index here at compile time, and the table keeps a span into the list rather than a copy, so
// the lists must be constants that outlive it.
constexpr std::array c_words = std::to_array<WordTable>({{c_keywords, Keyword}, {c_types, Type}});
// A string may be carried over the line's end by a backslash, but a character literal may not, so
// one left open there is marked bad at once. A // comment takes backslash_continues without
// escapes: only a backslash at the very end of the line matters to it.
constexpr std::array c_delimited = std::to_array<Delimited>({
    // open   close  token    rules
    {"//",    "",    Comment, rule::backslash_continues},
    {"/*",    "*/",  Comment, rule::spans_lines},
    {"\"",    "\"",  String,  rule::escapes | rule::backslash_continues | rule::bad_unclosed},
    {"'",     "'",   String,  rule::escapes | rule::bad_unclosed},
});
// Matching in either case lets "l" stand for L"..." and "u8r" for u8R"...". The entries with
// RawForm::Delimiter end only at the name their opening gave: R"x(a)" b)x" runs to the last quote,
// because )" without the x does not close it.
constexpr std::array c_prefixes = std::to_array<StringPrefix>({
    {"l"}, {"u"}, {"u8"},
    {"r", RawForm::Delimiter}, {"lr", RawForm::Delimiter}, {"ur", RawForm::Delimiter},
    {"u8r", RawForm::Delimiter}});

// ---- Python ----
constexpr std::array python_files = std::to_array<std::string_view>({"*.py", "*.pyw", "*.pyi"});
// Names stand without a version, since interpreter_of cuts trailing digits and dots: python3 and
// python3.12 both arrive as python, and pypy3 as pypy.
constexpr std::array python_interpreters = std::to_array<std::string_view>({"python", "pypy"});
constexpr std::array python_words =
    std::to_array<WordTable>({{python_keywords, Keyword}, {python_builtins, Type}});
// The triple quotes must come before the single ones, as the rules are tried in order. With the
// single quote first, """text would be read as an empty string followed by the opener of another,
// and a docstring of several lines would be marked as left open.
constexpr std::array python_delimited = std::to_array<Delimited>({
    {"#",     "",    Comment, 0},
    {"\"\"\"", "\"\"\"", String, rule::escapes | rule::spans_lines},
    {"'''",   "'''", String,  rule::escapes | rule::spans_lines},
    {"\"",    "\"",  String,  rule::escapes | rule::backslash_continues | rule::bad_unclosed},
    {"'",     "'",   String,  rule::escapes | rule::backslash_continues | rule::bad_unclosed},
});
// Python takes the two letters in either order, so both br and rb are listed. The r forms have no
// RawForm on purpose: in r"\"" the backslash still keeps the quote after it from closing the
// string, which is what the escapes rule of the quotes does.
constexpr std::array python_prefixes = std::to_array<StringPrefix>({
    {"b"}, {"f"}, {"r"}, {"u"}, {"br"}, {"rb"}, {"fr"}, {"rf"}});

// ---- Shell ----
constexpr std::array shell_files = std::to_array<std::string_view>({
    "*.sh", "*.bash", "*.ksh", ".bashrc", ".bash_profile", ".bash_logout", ".profile"});
constexpr std::array shell_interpreters =
    std::to_array<std::string_view>({"sh", "bash", "dash", "ksh", "mksh", "ash", "zsh"});
constexpr std::array shell_words =
    std::to_array<WordTable>({{shell_keywords, Keyword}, {shell_builtins, Type}});
// after_blank keeps the '#' of a#b and $# from starting a comment. Plain single quotes have no
// escapes, so 'a\' is a whole string, while $'it\'s' goes on past the escaped quote. Every quoted
// form may run over lines. Backquotes hold a command, so they are coloured like the other
// expansions instead of as a string.
constexpr std::array shell_delimited = std::to_array<Delimited>({
    {"#",     "",    Comment, rule::after_blank},
    {"$'",    "'",   String,  rule::escapes | rule::spans_lines},
    {"'",     "'",   String,  rule::spans_lines},
    {"\"",    "\"",  String,  rule::escapes | rule::spans_lines},
    {"`",     "`",   Preprocessor, rule::escapes | rule::spans_lines},
});

// ---- Makefile ----
constexpr std::array make_files = std::to_array<std::string_view>({
    "Makefile", "GNUmakefile", "makefile", "*.mk", "*.mak"});
constexpr std::array make_interpreters = std::to_array<std::string_view>({"make"});
// Quotes have no rule here: make gives them no meaning of its own, and a lone apostrophe in a
// recipe must not colour what follows as a string.
constexpr std::array make_delimited = std::to_array<Delimited>({
    {"#",     "",    Comment, rule::backslash_continues},
});

// ---- Pascal ----
constexpr std::array pascal_files =
    std::to_array<std::string_view>({"*.pas", "*.pp", "*.dpr", "*.lpr"});
constexpr std::array pascal_words =
    std::to_array<WordTable>({{pascal_keywords, Keyword}, {pascal_types, Type}});
// The two kinds of comment do not nest in themselves; each holds the other's marks as text.
constexpr std::array pascal_delimited = std::to_array<Delimited>({
    {"{$",    "}",   Preprocessor, rule::spans_lines},
    {"(*$",   "*)",  Preprocessor, rule::spans_lines},
    {"{",     "}",   Comment, rule::spans_lines},
    {"(*",    "*)",  Comment, rule::spans_lines},
    {"//",    "",    Comment, 0},
    {"'",     "'",   String,  rule::bad_unclosed},
});

// ---- BASIC ----
constexpr std::array basic_files = std::to_array<std::string_view>({"*.bas", "*.bi"});
constexpr std::array basic_words =
    std::to_array<WordTable>({{basic_keywords, Keyword}, {basic_functions, Type}});
// A string may stay open at the line's end: the line closes it.
constexpr std::array basic_delimited = std::to_array<Delimited>({
    {"'",     "",    Comment, 0},
    {"rem",   "",    Comment, rule::after_word_break | rule::before_word_break},
    {"\"",    "\"",  String,  0},
});

// ---- x86 assembly ----
constexpr std::array assembly_files =
    std::to_array<std::string_view>({"*.asm", "*.s", "*.nasm"});
// Three lists with three tokens: directives take the Preprocessor colour, which sets them apart
// from the instructions. As the record ignores case, MOV and mov count as the same word.
constexpr std::array assembly_words = std::to_array<WordTable>({
    {assembly_mnemonics, Keyword}, {assembly_registers, Type},
    {assembly_directives, Preprocessor}});
constexpr std::array assembly_delimited = std::to_array<Delimited>({
    {";",     "",    Comment, 0},
    {"\"",    "\"",  String,  rule::bad_unclosed},
    {"'",     "'",   String,  rule::bad_unclosed},
    {"`",     "`",   String,  rule::escapes | rule::bad_unclosed},
});

// ---- Markdown ----
constexpr std::array markdown_files =
    std::to_array<std::string_view>({"*.md", "*.markdown", "*.mkd"});
// Longer marks stand before the shorter ones they begin with: with "*" tried first, **bold** would
// open and close on its first two stars. The underscore forms also ask for a word break before
// them, so snake_case_name stays plain text. Every mark but the comment must close on its own
// line, which leaves a stray star or backquote as prose.
constexpr std::array markdown_delimited = std::to_array<Delimited>({
    {"<!--",  "-->", Comment, rule::spans_lines},
    {"``",    "``",  String,  rule::closes_on_line},
    {"`",     "`",   String,  rule::closes_on_line},
    {"**",    "**",  Type,    rule::tight | rule::closes_on_line},
    {"__",    "__",  Type,    rule::tight | rule::closes_on_line | rule::after_word_break},
    {"*",     "*",   Type,    rule::tight | rule::closes_on_line},
    {"_",     "_",   Type,    rule::tight | rule::closes_on_line | rule::after_word_break},
    {"](",    ")",   Comment, rule::closes_on_line},
    {"<http", ">",   Comment, rule::closes_on_line},
});

// ---- JSON ----
constexpr std::array json_files = std::to_array<std::string_view>({"*.json"});
constexpr std::array json_word_tables = std::to_array<WordTable>({{json_words, Keyword}});
// Only double quotes make a string. An apostrophe has no rule, and as the record is strict it
// counts as a bad character.
constexpr std::array json_delimited = std::to_array<Delimited>({
    {"\"",    "\"",  String,  rule::escapes | rule::bad_unclosed},
});

// ---- JavaScript ----
constexpr std::array javascript_files =
    std::to_array<std::string_view>({"*.js", "*.mjs", "*.cjs", "*.jsx"});
constexpr std::array javascript_interpreters =
    std::to_array<std::string_view>({"node", "nodejs"});
constexpr std::array javascript_words =
    std::to_array<WordTable>({{javascript_keywords, Keyword}, {javascript_builtins, Type}});
// Only the backquoted template may hold bare line ends; the two other quotes need a backslash at
// the line's end to go on. Regular expressions are not listed, since whether a '/' opens one
// depends on what stands before it: the record's regular_expressions rule deals with them.
constexpr std::array javascript_delimited = std::to_array<Delimited>({
    {"//",    "",    Comment, 0},
    {"/*",    "*/",  Comment, rule::spans_lines},
    {"\"",    "\"",  String,  rule::escapes | rule::backslash_continues | rule::bad_unclosed},
    {"'",     "'",   String,  rule::escapes | rule::backslash_continues | rule::bad_unclosed},
    {"`",     "`",   String,  rule::escapes | rule::spans_lines},
});

// ---- Rust ----
constexpr std::array rust_files = std::to_array<std::string_view>({"*.rs"});
constexpr std::array rust_words =
    std::to_array<WordTable>({{rust_keywords, Keyword}, {rust_types, Type}});
constexpr std::array rust_delimited = std::to_array<Delimited>({
    {"//",    "",    Comment, 0},
    {"/*",    "*/",  Comment, rule::spans_lines | rule::nests},
    {"\"",    "\"",  String,  rule::escapes | rule::spans_lines},
    {"'",     "'",   String,  rule::escapes | rule::one_character},
});
// The raw forms count hashes: r##"a"# b"## goes on past "# because two hashes opened it. The b and
// c forms without r keep the ordinary escapes.
constexpr std::array rust_prefixes = std::to_array<StringPrefix>({
    {"b"}, {"c"}, {"r", RawForm::Hashes}, {"br", RawForm::Hashes}, {"cr", RawForm::Hashes}});

// ---- Go ----
constexpr std::array go_files = std::to_array<std::string_view>({"*.go"});
constexpr std::array go_words = std::to_array<WordTable>({{go_keywords, Keyword}, {go_types, Type}});
// The backquoted string is Go's raw form: it has no escapes rule, so `\` is complete, and it may
// run over lines. The other two quotes must close on their own line.
constexpr std::array go_delimited = std::to_array<Delimited>({
    {"//",    "",    Comment, 0},
    {"/*",    "*/",  Comment, rule::spans_lines},
    {"\"",    "\"",  String,  rule::escapes | rule::bad_unclosed},
    {"`",     "`",   String,  rule::spans_lines},
    {"'",     "'",   String,  rule::escapes | rule::bad_unclosed},
});

// The order counts only where two languages would claim one name or interpreter: the first wins.
// Fields must be named in the order Language declares them. Every entry has to pass through
// classified(), or its classes stay zero and no character is known to start a word, a number or a
// string. The number_starts give Pascal its $FF and #13, BASIC its &HFF and JSON its -5. A new
// language also needs code_language_count raised.
constexpr std::array<Language, code_language_count> languages = {{
    classified(Language{.name = "C", .file_names = c_files, .interpreters = {}, .words = c_words,
     .delimited = c_delimited, .string_prefixes = c_prefixes,
     .rules = shape::numbers | shape::preprocessor_lines | shape::digit_separators}),
    classified(Language{.name = "Python", .file_names = python_files, .interpreters = python_interpreters,
     .words = python_words, .delimited = python_delimited, .string_prefixes = python_prefixes,
     .rules = shape::numbers | shape::decorators}),
    classified(Language{.name = "Shell", .file_names = shell_files, .interpreters = shell_interpreters,
     .words = shell_words, .delimited = shell_delimited,
     .rules = shape::here_documents | shape::shell_expansions | shape::backslash_escapes}),
    classified(Language{.name = "Makefile", .file_names = make_files, .interpreters = make_interpreters,
     .words = {}, .delimited = make_delimited, .first_words = make_directives,
     .rules = shape::make_expansions | shape::make_rules | shape::backslash_escapes}),
    classified(Language{.name = "Pascal", .file_names = pascal_files, .interpreters = {}, .words = pascal_words,
     .delimited = pascal_delimited, .number_starts = "$#", .ignores_case = true,
     .rules = shape::numbers}),
    classified(Language{.name = "BASIC", .file_names = basic_files, .interpreters = {}, .words = basic_words,
     .delimited = basic_delimited, .word_characters = "$%!#&", .number_starts = "&",
     .ignores_case = true, .rules = shape::numbers}),
    classified(Language{.name = "Assembly", .file_names = assembly_files, .interpreters = {},
     .words = assembly_words, .delimited = assembly_delimited, .word_starts = ".%@?",
     .word_characters = ".@?$", .ignores_case = true, .rules = shape::numbers | shape::labels}),
    classified(Language{.name = "Markdown", .file_names = markdown_files, .interpreters = {}, .words = {},
     .delimited = markdown_delimited,
     .rules = shape::markdown_blocks | shape::backslash_escapes}),
    classified(Language{.name = "JSON", .file_names = json_files, .interpreters = {}, .words = json_word_tables,
     .delimited = json_delimited, .number_starts = "-", .punctuation = "{}[],:",
     .rules = shape::numbers | shape::keys | shape::strict}),
    classified(Language{.name = "JavaScript", .file_names = javascript_files,
     .interpreters = javascript_interpreters, .words = javascript_words,
     .delimited = javascript_delimited, .word_starts = "$", .word_characters = "$",
     .rules = shape::numbers | shape::regular_expressions | shape::decorators}),
    classified(Language{.name = "Rust", .file_names = rust_files, .interpreters = {}, .words = rust_words,
     .delimited = rust_delimited, .string_prefixes = rust_prefixes,
     .rules = shape::numbers | shape::attributes | shape::macro_calls | shape::lifetimes}),
    classified(Language{.name = "Go", .file_names = go_files, .interpreters = {}, .words = go_words,
     .delimited = go_delimited, .rules = shape::numbers}),
}};

// clang-format on

static_assert(std::all_of(languages.begin(), languages.end(),
                          [](const Language& language) {
                              // The test for a name also guards the table's length: were
                              // code_language_count larger than the number of entries, the array
                              // would be filled up with empty records, and the first of them fails
                              // here. Too many entries do not compile in the first place.
                              return !language.name.empty() && !language.file_names.empty() &&
                                     language.delimited.size() <= max_delimited_rules;
                          }),
              "every language has a name, the names of its files and its rules");

// Folds only A to Z; bytes from 80h on, as in UTF-8 names, must be the same in both. The sizes are
// compared first because std::equal takes its length from a alone and would read beyond the end of
// a shorter b.
bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto fold = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return fold(x) == fold(y);
           });
}

// A pattern "*.c" is compared with what follows the name's last dot, so old.tar.C fits it and
// main.c.txt does not. Any other pattern must equal the whole name, case aside.
bool name_fits(std::string_view pattern, std::string_view name) {
    if (pattern.starts_with("*.")) {
        const size_t dot = name.rfind('.');
        // A dot at the very start makes a hidden file, not an extension: ".py" alone does not fit
        // "*.py". Names such as .bashrc are therefore listed whole.
        return dot != std::string_view::npos && dot > 0 &&
               same_ignoring_case(pattern.substr(2), name.substr(dot + 1));
    }
    return same_ignoring_case(pattern, name);
}

// The next word of the text from pos on (blanks before it skipped); pos moves behind it.
std::string_view next_word(std::string_view text, size_t& pos) {
    // Both searches give npos when nothing is found, and std::min turns that into the text's size.
    // At the end of the text the word comes back empty and pos stays at the size, so further calls
    // are harmless and a caller may loop until it gets an empty word.
    pos = std::min(text.find_first_not_of(" 	", pos), text.size());
    const size_t end = std::min(text.find_first_of(" 	", pos), text.size());
    const std::string_view word = text.substr(pos, end - pos);
    pos = end;
    return word;
}

// The program a #! line runs, without its directory and version ("python3.12" is python); the
// one that /usr/bin/env runs where it is env.
std::string_view interpreter_of(std::string_view first_line) {
    // The two signs must be the first of the line, with no blank before them. The result here and
    // below is a view into first_line or empty, so it lasts no longer than the line does.
    if (!first_line.starts_with("#!")) {
        return {};
    }
    size_t pos = 2;
    std::string_view program = next_word(first_line, pos);
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole word:
    // "/bin/sh" becomes "sh" and "sh" stays as it is.
    program = program.substr(program.rfind('/') + 1);
    if (program == "env") {
        // env's options and NAME=value settings come before the program.
        do {
            // The loop reads before it tests, since program still holds "env" on the way in. For
            // "#!/usr/bin/env -S LANG=C python3.12" it passes over -S and LANG=C and stops at
            // python3.12. A line that ends first gives an empty word, which ends the loop too.
            program = next_word(first_line, pos);
        } while (!program.empty() &&
                 (program.starts_with('-') || program.find('=') != std::string_view::npos));
        // The program given to env may have a directory of its own, so it is cut off again.
        program = program.substr(program.rfind('/') + 1);
    }
    // Cuts from the back only: python3.12 loses 2, 1, the dot and 3 and ends as python, while a
    // digit inside a name stays. The test for empty comes first because back() must not be called
    // on an empty view, and a name of digits alone is used up here.
    while (!program.empty() &&
           (program.back() == '.' || (program.back() >= '0' && program.back() <= '9'))) {
        program.remove_suffix(1);
    }
    return program;
}

} // namespace

// The span covers the whole table in its fixed order and stays valid for the life of the program.
std::span<const Language> code_languages() {
    return languages;
}

// Gives a pointer into the constant table, which the caller does not own, or null when neither the
// name nor the first line tells the language. The name decides first: a file x.py whose first line
// runs sh is Python.
const Language* language_for_file(std::string_view file_name, std::string_view first_line) {
    // Both kinds of slash end a directory, and a name without one is kept whole by the same wrap
    // of npos + 1 to 0. Cutting the path first keeps a dot in a directory from passing for an
    // extension: "conf.d/run" is looked up as "run".
    const std::string_view name = file_name.substr(file_name.find_last_of("/\\") + 1);
    for (const Language& language : languages) {
        for (const std::string_view pattern : language.file_names) {
            if (name_fits(pattern, name)) {
                return &language;
            }
        }
    }
    // Reached only by names that no pattern fits, such as a script without an extension.
    const std::string_view program = interpreter_of(first_line);
    if (program.empty()) {
        return nullptr;
    }
    for (const Language& language : languages) {
        // Unlike file names, interpreters are compared exactly and with case. An unlisted one,
        // perl for example, falls through to null, and the text then has no language.
        if (std::find(language.interpreters.begin(), language.interpreters.end(), program) !=
            language.interpreters.end()) {
            return &language;
        }
    }
    return nullptr;
}

} // namespace tarn
