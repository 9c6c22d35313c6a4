/*
 * Calls the validators, filters and code checkers directly and judges them by their result, the
 * text they leave in an output argument and the dialogs they raise. Where dialogs or process
 * settings matter, a test first builds a NucleoDePrueba, which points the global hooks at its own
 * fields and puts Spanish number and date settings in force; its destructor undoes both, so it has
 * to outlive the calls under test. Validators that take a field name share one table of cases, run
 * with and without that name. The remaining routines have a test each, with inputs chosen on both
 * sides of every limit.
 */
#include "genew/rutinas/GenerutiValidacion.h"

#include "NucleoDePrueba.h"

#include <gtest/gtest.h>

namespace {

using Validacion = bool (*)(const QString &, const QString &);

// `rutina` repeats the function's name as text because a function pointer says nothing readable in
// a failure message.
struct CasoValidacion {
    const char *rutina;
    Validacion validar;
    const char *texto;
    bool valido;
    const char *aviso; // the warning for the name "Cantidad"
};

class ValidacionesCasos : public ::testing::TestWithParam<CasoValidacion> {};

// Each row runs twice. The answer must be the same both times; the name decides only whether a
// refusal is also shown to the user.
TEST_P(ValidacionesCasos, ContestanYAvisanSoloConNombre)
{
    const CasoValidacion &c = GetParam();
    // The rows hold UTF-8 bytes, so "Niño" has to be decoded to four characters before it is
    // validated.
    const QString texto = QString::fromUtf8(c.texto);
    {
        // Made before the validator is called: "1,5" is a real number only under the Spanish
        // settings this object brings in.
        NucleoDePrueba nucleo;
        EXPECT_EQ(c.validar(texto, "Cantidad"), c.valido) << c.rutina << " " << c.texto;
        // Comparing the whole list demands exactly one dialog for a refusal and none for an
        // accepted text.
        const QStringList esperados =
            c.valido ? QStringList{} : QStringList{QString::fromUtf8(c.aviso)};
        EXPECT_EQ(nucleo.dialogos, esperados) << c.rutina << " " << c.texto;
    }
    {
        // The first kernel is gone by now. Its destructor resets the global hooks, so two
        // overlapping ones would leave the survivor without its own.
        NucleoDePrueba nucleo;
        EXPECT_EQ(c.validar(texto, ""), c.valido) << c.rutina << " " << c.texto;
        EXPECT_TRUE(nucleo.dialogos.isEmpty()) << c.rutina << " " << c.texto;
    }
}

// Macros rather than constants, so that each row reads as a plain literal; they are undefined
// again at the end.
#define VALOR "A|¡El valor de Cantidad es incorrecto! Repita por favor."
#define FECHA "A|¡La fecha de Cantidad es incorrecta! Repita por favor."
#define HORA "A|¡La hora de Cantidad es incorrecta! Repita por favor."
#define FECHA_O_NUMERO "A|¡Cantidad es incorrecto como Fecha o como Número!"

// Integers stop at the signed 32-bit limits and short ones at -32768 and 32767, so 40000 is an
// integer but not a short one. A date must be later than 1/1/1890 and carry no time, yet
// ValidarFechaONumero takes 1/1/1800, without that limit, and refuses "4,5" because its number
// must be whole. An empty text fails as integer, real or date but passes the letter and
// alphanumeric checks, which accept only unaccented letters.
INSTANTIATE_TEST_SUITE_P(Generuti, ValidacionesCasos, ::testing::Values(
    CasoValidacion{"ValidarEntero", ValidarEntero, "123", true, VALOR},
    CasoValidacion{"ValidarEntero", ValidarEntero, "-2147483648", true, VALOR},
    CasoValidacion{"ValidarEntero", ValidarEntero, "2147483648", false, VALOR},
    CasoValidacion{"ValidarEntero", ValidarEntero, "12a", false, VALOR},
    CasoValidacion{"ValidarEntero", ValidarEntero, "1,5", false, VALOR},
    CasoValidacion{"ValidarEntero", ValidarEntero, "", false, VALOR},
    CasoValidacion{"ValidarEnteroCorto", ValidarEnteroCorto, "40000", false, VALOR},
    CasoValidacion{"ValidarEnteroCorto", ValidarEnteroCorto, "-32768", true, VALOR},
    CasoValidacion{"ValidarEnteroCorto", ValidarEnteroCorto, "32767", true, VALOR},
    CasoValidacion{"ValidarEnteroCorto", ValidarEnteroCorto, "32768", false, VALOR},
    CasoValidacion{"ValidarEnteroCorto", ValidarEnteroCorto, "-32769", false, VALOR},
    CasoValidacion{"ValidarEnteroCorto", ValidarEnteroCorto, "x", false, VALOR},
    CasoValidacion{"ValidarReal", ValidarReal, "1,5", true, VALOR},
    CasoValidacion{"ValidarReal", ValidarReal, "-12", true, VALOR},
    CasoValidacion{"ValidarReal", ValidarReal, "1.5", false, VALOR},  // Spanish settings
    CasoValidacion{"ValidarReal", ValidarReal, "abc", false, VALOR},
    CasoValidacion{"ValidarReal", ValidarReal, "", false, VALOR},
    CasoValidacion{"ValidarFecha", ValidarFecha, "1/1/1890", false, FECHA},
    CasoValidacion{"ValidarFecha", ValidarFecha, "2/1/1890", true, FECHA},
    CasoValidacion{"ValidarFecha", ValidarFecha, "31/12/1889", false, FECHA},
    CasoValidacion{"ValidarFecha", ValidarFecha, "29/02/2024", true, FECHA},
    CasoValidacion{"ValidarFecha", ValidarFecha, "29/02/2023", false, FECHA},
    CasoValidacion{"ValidarFecha", ValidarFecha, "05/03/2024 10:00", false, FECHA},
    CasoValidacion{"ValidarFecha", ValidarFecha, "", false, FECHA},
    CasoValidacion{"ValidarHora", ValidarHora, "10:30", true, HORA},
    CasoValidacion{"ValidarHora", ValidarHora, "23:59:59", true, HORA},
    CasoValidacion{"ValidarHora", ValidarHora, "25:00", false, HORA},
    CasoValidacion{"ValidarHora", ValidarHora, "abc", false, HORA},
    CasoValidacion{"ValidarFechaONumero", ValidarFechaONumero, "1/1/1800", true, FECHA_O_NUMERO},
    CasoValidacion{"ValidarFechaONumero", ValidarFechaONumero, "42", true, FECHA_O_NUMERO},
    CasoValidacion{"ValidarFechaONumero", ValidarFechaONumero, "abc", false, FECHA_O_NUMERO},
    CasoValidacion{"ValidarFechaONumero", ValidarFechaONumero, "4,5", false, FECHA_O_NUMERO},
    CasoValidacion{"ValidarSoloLetras", ValidarSoloLetras, "Nino", true, VALOR},
    CasoValidacion{"ValidarSoloLetras", ValidarSoloLetras, "Niño", false, VALOR},
    CasoValidacion{"ValidarSoloLetras", ValidarSoloLetras, "", true, VALOR},
    CasoValidacion{"ValidarSoloLetras", ValidarSoloLetras, "AB C", false, VALOR},
    CasoValidacion{"ValidarSoloLetras", ValidarSoloLetras, "AB1", false, VALOR},
    CasoValidacion{"ValidarSoloLetras", ValidarSoloLetras, "Canción", false, VALOR},
    CasoValidacion{"ValidarAlfanumerico", ValidarAlfanumerico, "Ref123", true, VALOR},
    CasoValidacion{"ValidarAlfanumerico", ValidarAlfanumerico, "Ref-123", false, VALOR},
    CasoValidacion{"ValidarAlfanumerico", ValidarAlfanumerico, "Año1", false, VALOR},
    CasoValidacion{"ValidarAlfanumerico", ValidarAlfanumerico, "", true, VALOR}));

// In silent mode the validators still refuse, but the warning goes to the process's message text
// instead of a dialog.
TEST(GenerutiValidacion, EnSilencioElAvisoSeRecoge)
{
    NucleoDePrueba nucleo;
    // The hook reads `grado` on every call, so setting it after construction takes effect at once.
    nucleo.grado = "Silenciosa";
    EXPECT_FALSE(ValidarEntero("x", "Cantidad"));
    EXPECT_FALSE(ValidarFecha("x", "Entrega"));
    EXPECT_TRUE(nucleo.dialogos.isEmpty());
    EXPECT_EQ(nucleo.coleccion, "\r\n¡El valor de Cantidad es incorrecto! Repita por favor."
                                "\r\n¡La fecha de Entrega es incorrecta! Repita por favor.");
}

// The expected form is a four-digit year, a slash and a two-digit month, in that order.
TEST(GenerutiValidacion, ValidarMesAnio)
{
    NucleoDePrueba nucleo;
    EXPECT_TRUE(ValidarMesAnio("2024/03"));
    // Month 00 passes, so a caller that needs a real month has to exclude it itself.
    EXPECT_TRUE(ValidarMesAnio("2024/00"));
    EXPECT_TRUE(ValidarMesAnio("2024/12"));
    EXPECT_TRUE(ValidarMesAnio("2024/03/15"));   // a third item is ignored
    EXPECT_FALSE(ValidarMesAnio("2024/13"));
    // Lengths count, not just values: a two-digit year or a one-digit month is refused.
    EXPECT_FALSE(ValidarMesAnio("24/03"));
    EXPECT_FALSE(ValidarMesAnio("2024/3"));
    EXPECT_FALSE(ValidarMesAnio("202403"));
    EXPECT_FALSE(ValidarMesAnio("03/2024"));
    EXPECT_FALSE(ValidarMesAnio("abcd/03"));
    EXPECT_FALSE(ValidarMesAnio(""));
    EXPECT_TRUE(nucleo.dialogos.isEmpty());
}

// The bounds decide how the value is compared: as a number, a date or text. Both ends belong to
// the range, and a value that cannot be read as that kind is refused.
TEST(GenerutiValidacion, ComprobarValorEspecificacion)
{
    NucleoDePrueba nucleo;
    EXPECT_TRUE(ComprobarValorEspecificacion("5", "1...10"));
    EXPECT_TRUE(ComprobarValorEspecificacion("1", "1...10"));
    EXPECT_TRUE(ComprobarValorEspecificacion("10", "1...10"));
    EXPECT_FALSE(ComprobarValorEspecificacion("11", "1...10"));
    // Whole bounds do not demand a whole value; 2,5 is read with the decimal comma and lies
    // between 1 and 10.
    EXPECT_TRUE(ComprobarValorEspecificacion("2,5", "1...10"));
    EXPECT_FALSE(ComprobarValorEspecificacion("abc", "1...10"));
    EXPECT_TRUE(ComprobarValorEspecificacion("B", "A...C"));
    // "b" is code 98 and "C" is 67, so a lower-case letter falls above the range.
    EXPECT_FALSE(ComprobarValorEspecificacion("b", "A...C"));   // character codes
    EXPECT_FALSE(ComprobarValorEspecificacion("D", "A...C"));
    // Bounds are not swapped. A value would have to be at least 10 and at most 1, so even 10,
    // equal to the first bound, fails below.
    EXPECT_FALSE(ComprobarValorEspecificacion("5", "10...1"));  // bounds in the wrong order
    EXPECT_FALSE(ComprobarValorEspecificacion("10", "10...1"));
    // With one numeric and one date bound there is no common kind, so neither a number nor a date
    // can satisfy the range.
    EXPECT_FALSE(ComprobarValorEspecificacion("5", "1...01/01/2020"));   // kinds differ
    EXPECT_FALSE(ComprobarValorEspecificacion("01/01/2000", "1...01/01/2020"));
    EXPECT_TRUE(ComprobarValorEspecificacion("15/06/2020", "01/01/2020...31/12/2020"));
    EXPECT_FALSE(ComprobarValorEspecificacion("15/06/2021", "01/01/2020...31/12/2020"));
    EXPECT_FALSE(ComprobarValorEspecificacion("x", "01/01/2020...31/12/2020"));
    // Text without "..." sets no restriction, so whatever value is given is accepted.
    EXPECT_TRUE(ComprobarValorEspecificacion("cualquiera", "sin límites"));
    EXPECT_TRUE(ComprobarValorEspecificacion("cualquiera", ""));
    EXPECT_TRUE(nucleo.dialogos.isEmpty());   // the checks inside never warn
}

// The range is split at its first "...", so a bound may hold a "."; an empty bound leaves its
// side open, the other bound giving the kind of the range.
TEST(GenerutiValidacion, ComprobarValorEspecificacionConLimiteAbierto)
{
    NucleoDePrueba nucleo;
    // "2,5" against "10..." shows that one bound is enough to make the range numeric: 2,5 is less
    // than 10 and is refused, while as text "2" would sort after "1" and pass. For the same reason
    // "abc" fails against "...20".
    const struct
    {
        const char *valor, *especificacion;
        bool aceptado;
    } casos[] = {
        {"10", "10...20", true},
        {"15", "10...20", true},
        {"20", "10...20", true},
        {"21", "10...20", false},
        {"9,5", "10...20", false},
        {"15", "...20", true},
        {"-181,5", "...20", true},
        {"20", "...20", true},
        {"21", "...20", false},
        {"abc", "...20", false},
        {"12,5", "10...", true},
        {"2,5", "10...", false},
        {"01/01/2024", "...31/12/2024", true},
        {"01/01/2025", "...31/12/2024", false},
        {"B", "...C", true},
        {"D", "...C", false},
        {"cualquiera", "...", true},
        {"15", "10...20...30", false}, // nor is "20...30"
        {"cualquiera", "10..20", true}, // two points are no range
    };
    for (const auto &c : casos) {
        // Names the row in a failure, since all of them share one assertion.
        SCOPED_TRACE(std::string(c.valor) + " / " + c.especificacion);
        EXPECT_EQ(ComprobarValorEspecificacion(QString::fromUtf8(c.valor), QString::fromUtf8(c.especificacion)), c.aceptado);
    }
    EXPECT_TRUE(nucleo.dialogos.isEmpty());
}

// The code is laid out as bank (4), branch (4), two check digits and account (10). The first check
// digit covers bank and branch, the second the account; each is 11 minus the weighted sum modulo
// 11, with 11 written as 0 and 10 as 1.
TEST(GenerutiValidacion, ComprobarDigitosControlCCC)
{
    // An empty code counts as correct: there is nothing to check.
    EXPECT_TRUE(ComprobarDigitosControlCCC(""));
    EXPECT_TRUE(ComprobarDigitosControlCCC("00000000000000000000"));
    // Bank and branch sum 0, which calls for the digit 0, but the code has 1 there.
    EXPECT_FALSE(ComprobarDigitosControlCCC("00000000100000000000"));
    // Bank 2100, branch 0418: weights 4,8,5,10,9,7,3,6 give 95, 95 mod 11 = 7, digit 4.
    // Account 0200051332: weights 1,2,4,8,5,10,9,7,3,6 give 105, 105 mod 11 = 6, digit 5.
    EXPECT_TRUE(ComprobarDigitosControlCCC("21000418450200051332"));
    // The right digits in the wrong order fail, as each belongs to its own group.
    EXPECT_FALSE(ComprobarDigitosControlCCC("21000418540200051332"));
    // The last account digit weighs 6, so 3 instead of 2 raises the sum from 105 to 111; 111 mod
    // 11 = 1 calls for the digit 1, not 5.
    EXPECT_FALSE(ComprobarDigitosControlCCC("21000418450200051333"));
    EXPECT_FALSE(ComprobarDigitosControlCCC("2100041845"));   // account digits missing: 0
    EXPECT_FALSE(ComprobarDigitosControlCCC("21000418"));     // no check digits at all
    EXPECT_TRUE(ComprobarDigitosControlCCC("2100041840"));    // missing account digits sum 0
    // A remainder of 1 gives the digit 1: branch 0002 sums 6 × 2 = 12.
    EXPECT_TRUE(ComprobarDigitosControlCCC("00000002100000000000"));
    // A character that is not a digit counts 0.
    EXPECT_TRUE(ComprobarDigitosControlCCC("x000000000000000000y"));
}

TEST(GenerutiValidacion, PreguntarReintentoBloqueo)
{
    NucleoDePrueba nucleo;
    const QString pregunta = QStringLiteral(
        "C|  ¡ El registro está bloqueado por otro usuario !.   ¿ Desea intentarlo de nuevo ?.");
    // The hook hands over this value each time a dialog is shown, so it can change between calls.
    nucleo.respuestaDialogo = "SI";
    EXPECT_TRUE(PreguntarReintentoBloqueo());
    nucleo.respuestaDialogo = "NO";
    EXPECT_FALSE(PreguntarReintentoBloqueo());
    EXPECT_EQ(nucleo.dialogos, (QStringList{pregunta, pregunta}));

    nucleo.grado = "Silenciosa";   // unattended processes never retry
    nucleo.respuestaDialogo = "SI";
    EXPECT_FALSE(PreguntarReintentoBloqueo());
    // Still the two earlier questions: the silent call answered no without asking, although "SI"
    // was ready.
    EXPECT_EQ(nucleo.dialogos.size(), 2);
}

TEST(GenerutiValidacion, Filtros)
{
    // The result is in upper case, and "ñ" is dropped rather than turned into "N".
    EXPECT_EQ(FiltrarLetras("Año 2024-b"), "AOB");
    EXPECT_EQ(FiltrarAlfanumericos("Año 2024-b"), "AO2024B");
    EXPECT_EQ(FiltrarLetras(""), "");
    EXPECT_EQ(QuitarAcentos("Pequeño Ángel"), "Pequeno Angel");
    EXPECT_EQ(QuitarAcentos("áéíóúÁÉÍÓÚñÑ"), "aeiouAEIOUnN");
    // A character with no plain equivalent becomes a space instead of disappearing, so the text
    // keeps its length.
    EXPECT_EQ(QuitarAcentos("Precio 5€"), "Precio 5 ");
    // Only acute vowels and "ñ" are translated: "ü" and "ç" become spaces, which leaves two before
    // the final "a", one of them the original.
    EXPECT_EQ(QuitarAcentos("pingüino ça"), "ping ino  a");
    // Code 127 is replaced while "~", code 126, is kept, as the next line shows.
    EXPECT_EQ(QuitarAcentos(QString(QChar(127))), " ");
    EXPECT_EQ(QuitarAcentos("a~b{}"), "a~b{}");
}

// The result says whether the text was already a valid identifier; `id` receives the corrected
// text in either case.
TEST(GenerutiValidacion, NormalizarIdentificador)
{
    QString id;
    // The leading digit and the space each become "_", hence the two underscores.
    EXPECT_FALSE(NormalizarIdentificador("1 Total", id));
    EXPECT_EQ(id, "__Total");
    EXPECT_TRUE(NormalizarIdentificador("Total_1", id));
    EXPECT_EQ(id, "Total_1");
    // `id` still holds "Total_1" here, so the check below proves that it is cleared.
    EXPECT_FALSE(NormalizarIdentificador("", id));
    EXPECT_EQ(id, "");
    EXPECT_FALSE(NormalizarIdentificador("Año", id));
    EXPECT_EQ(id, "A_o");
    // The limit is 25 characters: 26 letters are cut to 25 and reported as changed, while exactly
    // 25 pass untouched.
    EXPECT_FALSE(NormalizarIdentificador("ABCDEFGHIJKLMNOPQRSTUVWXYZ", id));
    EXPECT_EQ(id, "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_TRUE(NormalizarIdentificador("ABCDEFGHIJKLMNOPQRSTUVWXY", id));
    EXPECT_TRUE(NormalizarIdentificador("_x", id));
}

// Line breaks count as blank only as the pair "\r\n"; either character alone, or the two reversed,
// is content.
TEST(GenerutiValidacion, EsTextoEnBlanco)
{
    EXPECT_TRUE(EsTextoEnBlanco("\t  \r\n"));
    EXPECT_TRUE(EsTextoEnBlanco(""));
    EXPECT_FALSE(EsTextoEnBlanco("\r"));
    EXPECT_FALSE(EsTextoEnBlanco("\n"));
    EXPECT_FALSE(EsTextoEnBlanco(" x "));
    EXPECT_FALSE(EsTextoEnBlanco("\n\r"));
}

} // namespace

TEST(GenerutiValidacion, EsIdentificadorSQLSoloNombresLlanos)
{
    for (const char *s : {"Codigo", "_x", "A1_b", "z"}) EXPECT_TRUE(EsIdentificadorSQL(QString::fromLatin1(s))) << s;
    // A valid name is not trimmed or repaired here: one trailing space, an accent or a pair of
    // brackets is enough to refuse it.
    for (const char *s : {"", "1A", "Codigo ", "a-b", "a.b", "[Codigo]", "a'b", "a;b", "Código", "a--"})
        EXPECT_FALSE(EsIdentificadorSQL(QString::fromUtf8(s))) << s;
    // Up to 128 characters are allowed, far more than the 25 that NormalizarIdentificador leaves.
    EXPECT_TRUE(EsIdentificadorSQL(QString(128, u'a')));
    EXPECT_FALSE(EsIdentificadorSQL(QString(129, u'a')));
}

#undef VALOR
#undef FECHA
#undef HORA
#undef FECHA_O_NUMERO
