#include "genew/rutinas/GenerutiImporteLetra.h"

#include "genew/rutinas/GenerutiRedondeo.h"

#include <cmath>

namespace {

const QString kMillones = QStringLiteral("Millones");
const QString kMiles = QStringLiteral("Miles");
const QString kUnidades = QStringLiteral("Unidades");

// Digit `posicion` (0 hundreds, 1 tens, 2 units) of the group; 0 when missing or not a digit.
int Digito(const QString &digitos, int posicion)
{
    if (posicion >= digitos.size())
        return 0;
    const QChar c = digitos.at(posicion);
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
}

bool EsMasculino(const QString &grupo)
{
    return grupo == kMillones;
}

QString Palabra(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString TresDigitos(qint64 n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// The words of a number below one million: its thousands ("MIL" after them) and its units.
// `grupoMiles` chooses the forms of the thousands (feminine "Miles", or masculine "Millones"
// for thousands of millions); a lone thousand is "MIL" alone either way.
QString EscribirHastaMillon(qint64 n, const QString &grupoMiles, const QString &grupoUnidades)
{
    QString texto;
    const qint64 miles = n / 1000;
    const qint64 unidades = n % 1000;
    if (miles != 0) {
        if (miles != 1)
            texto += ConvertirGrupoEnLetra(grupoMiles, TresDigitos(miles));
        texto += QLatin1String("MIL ");
    }
    if (unidades != 0)
        texto += ConvertirGrupoEnLetra(grupoUnidades, TresDigitos(unidades));
    return texto;
}

// A thousands group in masculine speech: a final "UNA" goes before "mil" as "UN", and
// "VEINTIUNA" as "VEINTIÚN".
QString ApocoparAnteMil(QString palabras)
{
    if (palabras.endsWith(QLatin1String("VEINTIUNA "))) {
        palabras.chop(int(qstrlen("VEINTIUNA ")));
        palabras += Palabra("VEINTIÚN ");
    } else if (palabras == QLatin1String("UNA ") || palabras.endsWith(QLatin1String(" UNA "))) {
        palabras.chop(int(qstrlen("UNA ")));
        palabras += QLatin1String("UN ");
    }
    return palabras;
}

} // namespace

QString ObtenerCentenasEnLetra(const QString &grupo, const QString &digitos)
{
    const bool masculino = EsMasculino(grupo);
    switch (Digito(digitos, 0)) {
    case 1:
        return (Digito(digitos, 1) != 0 || Digito(digitos, 2) != 0) ? QStringLiteral("CIENTO")
                                                                    : QStringLiteral("CIEN");
    case 2: return masculino ? QStringLiteral("DOSCIENTOS") : QStringLiteral("DOSCIENTAS");
    case 3: return masculino ? QStringLiteral("TRESCIENTOS") : QStringLiteral("TRESCIENTAS");
    case 4: return masculino ? QStringLiteral("CUATROCIENTOS") : QStringLiteral("CUATROCIENTAS");
    case 5: return masculino ? QStringLiteral("QUINIENTOS") : QStringLiteral("QUINIENTAS");
    case 6: return masculino ? QStringLiteral("SEISCIENTOS") : QStringLiteral("SEISCIENTAS");
    case 7: return masculino ? QStringLiteral("SETECIENTOS") : QStringLiteral("SETECIENTAS");
    case 8: return masculino ? QStringLiteral("OCHOCIENTOS") : QStringLiteral("OCHOCIENTAS");
    case 9: return masculino ? QStringLiteral("NOVECIENTOS") : QStringLiteral("NOVECIENTAS");
    default: return {};
    }
}

QString ObtenerDecenasEnLetra(const QString &grupo, const QString &digitos)
{
    static const char *const diez[] = {"DIEZ",      "ONCE",       "DOCE",      "TRECE",
                                       "CATORCE",   "QUINCE",     "DIECISÉIS", "DIECISIETE",
                                       "DIECIOCHO", "DIECINUEVE"};
    static const char *const veinte[] = {"VEINTE",      "VEINTIUNA",   "VEINTIDÓS",
                                         "VEINTITRÉS",  "VEINTICUATRO", "VEINTICINCO",
                                         "VEINTISÉIS",  "VEINTISIETE", "VEINTIOCHO",
                                         "VEINTINUEVE"};
    static const char *const decenas[] = {"",         "",        "",        "TREINTA",
                                          "CUARENTA", "CINCUENTA", "SESENTA", "SETENTA",
                                          "OCHENTA",  "NOVENTA"};
    const int decena = Digito(digitos, 1);
    const int unidad = Digito(digitos, 2);
    if (decena == 1)
        return Palabra(diez[unidad]);
    if (decena == 2) {
        if (unidad == 1 && EsMasculino(grupo))
            return Palabra("VEINTIÚN");
        return Palabra(veinte[unidad]);
    }
    return Palabra(decenas[decena]);
}

QString ObtenerUnidadesEnLetra(const QString &grupo, const QString &digitos)
{
    static const char *const unidades[] = {"",      "UNA",  "DOS",  "TRES", "CUATRO",
                                           "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE"};
    const int unidad = Digito(digitos, 2);
    if (unidad == 1 && EsMasculino(grupo))
        return QStringLiteral("UN");
    return Palabra(unidades[unidad]);
}

QString ConvertirGrupoEnLetra(const QString &grupo, const QString &digitos)
{
    const int centena = Digito(digitos, 0);
    const int decena = Digito(digitos, 1);
    const int unidad = Digito(digitos, 2);
    QString texto;
    if (centena != 0)
        texto += ObtenerCentenasEnLetra(grupo, digitos) + u' ';
    if (decena != 0)
        texto += ObtenerDecenasEnLetra(grupo, digitos) + u' ';
    const bool milSolo = unidad == 1 && centena == 0 && decena == 0 && grupo == kMiles;
    if (unidad != 0 && decena != 1 && decena != 2 && !milSolo) {
        if (decena != 0)
            texto += QLatin1String("Y ");
        texto += ObtenerUnidadesEnLetra(grupo, digitos) + u' ';
    }
    return texto;
}

namespace {

// The amount's hundredths as a whole number, rounded half away from zero as every amount is;
// false for amounts beyond the words.
bool CentimosDelImporte(double importe, long double &centimos)
{
    centimos = RedondearEntero(static_cast<long double>(importe) * 100);
    return std::isfinite(static_cast<double>(centimos)) && std::fabs(centimos) < 1e14L;
}

} // namespace

bool ImporteTerminaEnMillones(double importe)
{
    long double centimos = 0;
    if (!CentimosDelImporte(importe, centimos)) return false;
    const qint64 entero = static_cast<qint64>(std::fabs(centimos)) / 100;
    return entero != 0 && entero % 1000000 == 0;
}

QString ConvertirImporteEnLetra(const QString &opciones, double importe)
{
    long double centimos = 0;
    if (!CentimosDelImporte(importe, centimos))
        return {};
    const bool femenino = opciones.toUpper().contains(QLatin1String("FEMENINO"));
    const qint64 total = static_cast<qint64>(std::fabs(centimos));
    const qint64 entero = total / 100;
    const qint64 fraccion = total % 100;

    QString texto;
    if (centimos < 0)
        texto = QStringLiteral("MENOS ");

    const qint64 millones = entero / 1000000;
    const qint64 resto = entero % 1000000;
    if (millones != 0) {
        // "millón" is masculine: its thousands too (doscientos mil millones).
        texto += EscribirHastaMillon(millones, kMillones, kMillones);
        texto += millones == 1 ? Palabra("MILLÓN ") : QStringLiteral("MILLONES ");
    }
    if (resto / 1000 != 0) {
        QString miles = ConvertirGrupoEnLetra(kMiles, TresDigitos(resto / 1000));
        if (!femenino)
            miles = ApocoparAnteMil(miles);
        texto += miles + QLatin1String("MIL ");
    }
    if (resto % 1000 != 0)
        texto += ConvertirGrupoEnLetra(kUnidades, TresDigitos(resto % 1000));
    if (entero == 0)
        texto += QLatin1String("CERO ");

    if (fraccion != 0)
        texto += QLatin1String("CON ") + ConvertirGrupoEnLetra(kUnidades, TresDigitos(fraccion));

    if (!femenino) {
        texto = texto.toLower();
        texto.replace(QLatin1String("cientas"), QLatin1String("cientos"));
        texto.replace(QLatin1String("quinientas"), QLatin1String("quinientos"));
        texto.replace(QLatin1String("una"), QLatin1String("uno"));
    }
    return texto;
}
