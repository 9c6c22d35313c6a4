// Tax identifiers and bank codes: the shape of Spanish identity numbers and their check letter,
// the length of intra-community VAT numbers by country, the ISO code of a country, the IBAN of
// a Spanish account code with its bank's BIC, and the SEPA creditor identifier.
//
// Check digits follow ISO 7064 MOD 97-10 as ISO 13616 applies it: letters become two digits
// (A = 10 … Z = 35) and the remainder by 97 is carried through the digit string a chunk at a
// time, so that strings of any length need no big numbers. Characters that are neither
// letters nor digits take no part, as the SEPA rules for creditor identifiers say.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/StringList.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <initializer_list>

namespace {

bool EsDigitoIdentificador(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool EsLetraMayuscula(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

// The remainder by 97 of the digit string of the text (letters as 10 to 35, either case).
int RestoMod97(const QString &texto)
{
    // Seven digits at a time after the carried remainder (two digits): nine digits, far below
    // the range of 64 bits.
    qint64 resto = 0;
    qint64 trozo = 0;
    qint64 escala = 1;
    auto anadirDigito = [&](int digito) {
        trozo = trozo * 10 + digito;
        escala *= 10;
        if (escala == 10000000) {
            resto = (resto * escala + trozo) % 97;
            trozo = 0;
            escala = 1;
        }
    };
    for (const QChar c : texto) {
        const QChar m = c.toUpper();
        if (EsDigitoIdentificador(m)) {
            anadirDigito(m.unicode() - u'0');
        } else if (EsLetraMayuscula(m)) {
            const int valor = m.unicode() - u'A' + 10;
            anadirDigito(valor / 10);
            anadirDigito(valor % 10);
        }
    }
    return int((resto * escala + trozo) % 97);
}

// The rules of the intra-community VAT numbers: lengths of the number after the country, and
// whether letters are allowed besides digits.
struct ReglaIVA
{
    const char *pais;
    int minimo;
    int maximo;
    std::initializer_list<int> longitudes; // empty: every length from minimo to maximo
    bool letras;
};

const std::array<ReglaIVA, 28> &ReglasIVA()
{
    static const std::array<ReglaIVA, 28> reglas{{
        {"AT", 9, 9, {}, true},           {"BE", 9, 10, {}, false},        {"BG", 9, 10, {}, false},
        {"CY", 9, 9, {}, true},           {"CZ", 8, 10, {}, false},        {"DE", 9, 9, {}, false},
        {"DK", 8, 8, {}, false},          {"EE", 9, 9, {}, false},         {"EL", 9, 9, {}, false},
        {"FI", 8, 8, {}, false},          {"FR", 11, 11, {}, true},        {"GB", 5, 12, {5, 9, 12}, true},
        {"XI", 5, 12, {5, 9, 12}, true},  {"HR", 11, 11, {}, false},       {"HU", 8, 8, {}, false},
        {"IE", 8, 9, {}, true},           {"IT", 11, 11, {}, false},       {"LT", 9, 12, {9, 12}, false},
        {"LU", 8, 8, {}, false},          {"LV", 11, 11, {}, false},       {"MT", 8, 8, {}, false},
        {"NL", 12, 12, {}, true},         {"PL", 10, 10, {}, false},       {"PT", 9, 9, {}, false},
        {"RO", 2, 10, {}, false},         {"SE", 12, 12, {}, false},       {"SI", 8, 8, {}, false},
        {"SK", 10, 10, {}, false},
    }};
    return reglas;
}

bool CumpleRegla(const ReglaIVA &regla, const QString &numero)
{
    const int n = int(numero.size());
    if (n < regla.minimo || n > regla.maximo) return false;
    if (regla.longitudes.size() > 0 && std::find(regla.longitudes.begin(), regla.longitudes.end(), n) == regla.longitudes.end())
        return false;
    for (const QChar c : numero)
        if (!EsDigitoIdentificador(c) && !(regla.letras && EsLetraMayuscula(c))) return false;
    return true;
}

// A country code of two letters A to Z.
bool EsPaisISO(const QString &pais)
{
    return pais.size() == 2 && EsLetraMayuscula(pais[0]) && EsLetraMayuscula(pais[1]);
}

} // namespace

bool TModuloDatos::EsCIFCorrecto(const QString &CIF)
{
    return !CIF.isEmpty() && !CIF.contains(u'-');
}

QString TModuloDatos::NormalizarDNI(const QString &DNI)
{
    QString r = DNI;
    r.remove(u'.');
    r.remove(u' ');
    return r;
}

bool TModuloDatos::EsDocumentoNacionalValido(const QString &Id)
{
    // Anchored at the very end: "$" alone would also take a final line break.
    static const QRegularExpression forma(
        QRegularExpression::anchoredPattern(
            QStringLiteral("^(([a-zA-Z]{1}\\d{7}[a-zA-Z]{1})|(\\d{8}[a-zA-Z]{1})|([a-zA-Z]{1}\\d{8}))$")),
        QRegularExpression::CaseInsensitiveOption);
    // \d would also take digits of other scripts.
    for (const QChar c : Id)
        if (c.isDigit() && !EsDigitoIdentificador(c)) return false;
    return forma.match(Id).hasMatch();
}

QString TModuloDatos::CalcularLetraNIF(int NumeroDNI)
{
    if (NumeroDNI < 0) return QString();
    static const QString letras = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKET");
    return letras.at(NumeroDNI % 23);
}

bool TModuloDatos::ValidaNIFComunitarioPorLongitud(const QString &AVat)
{
    QString vat = generuti::RecortarBlancos(AVat).toUpper();
    vat.remove(QRegularExpression(QStringLiteral("[ \\-.]")));
    if (vat.size() < 3) return false;
    const QString pais = vat.left(2);
    const QString numero = vat.mid(2);
    for (const ReglaIVA &regla : ReglasIVA())
        if (pais == QLatin1String(regla.pais)) return CumpleRegla(regla, numero);
    return false;
}

QString TModuloDatos::GetCodigoPaisISO(const QString &Codigo)
{
    const QString iso = EjecutarSentenciaSQL(
        QStringLiteral("SELECT CodigoPaisISO FROM PAIS   WHERE Codigo = ") + Entrecomillar(Codigo),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (iso.trimmed().isEmpty() || iso.startsWith(QLatin1String("Error"))) return Codigo;
    return iso;
}

QString TModuloDatos::DigitosControlSEPA(const QString &Dato, const QString &Pais)
{
    const int digitos = 98 - RestoMod97(Dato + Pais + QStringLiteral("00"));
    return QStringLiteral("%1").arg(digitos, 2, 10, QChar(u'0'));
}

QString TModuloDatos::CalculaIBAN(const QString &CCC, const QString &Pais)
{
    if (CCC.size() != 20 || !EsPaisISO(Pais)) return QString();
    for (const QChar c : CCC)
        if (!EsDigitoIdentificador(c)) return QString();
    return Pais + DigitosControlSEPA(CCC, Pais) + CCC;
}

QString TModuloDatos::CalculaIdentificadorAcreedorSEPA(const QString &PaisISO, const QString &Sufijo,
                                                        const QString &CIF)
{
    return PaisISO + DigitosControlSEPA(CIF, PaisISO) + Sufijo + CIF;
}

QString TModuloDatos::GetInternationalBankId(const QString &CodigoEntidad, const QString &CodigoSucursal,
                                             const QString &DigitosControl, const QString &NumeroCuenta)
{
    const QString iban = CalculaIBAN(CodigoEntidad + CodigoSucursal + DigitosControl + NumeroCuenta,
                                     QStringLiteral("ES"));
    // A code that gives no IBAN names no bank either.
    if (iban.isEmpty()) return iban;
    const QString archivo = CarpetaPrograma + QStringLiteral("CodigosBIC.TXT");
    TStringList codigos;
    try {
        if (!QFileInfo(archivo).isFile()) throw std::runtime_error("no file");
        codigos.LoadFromFile(archivo);
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡No se puede abrir el fichero de Códigos BIC!"));
        return iban;
    }
    for (int i = 0; i < codigos.Count(); ++i) {
        const QString linea = codigos[i];
        if (ObtenerElemento(0, linea, QStringLiteral(";")).trimmed() == CodigoEntidad)
            return iban + u'|' + ObtenerElemento(2, linea, QStringLiteral(";")).trimmed();
    }
    return iban;
}
