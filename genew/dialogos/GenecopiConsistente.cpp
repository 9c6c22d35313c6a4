// The consistent copy of a document's headers and lines to one company: header by header,
// each header with its lines in one unit of work on the company connection, so that a header
// whose lines cannot all be copied is not left behind alone. The header's key is compared
// field by field with a literal of the field's type (texts whole, however long). The
// destination tables are opened before the first unit of work starts, so that no opening
// (which may create a missing table) runs inside one.
#include "genew/dialogos/Genecopi.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "platform/db/Field.h"

#include <QGuiApplication>
#include <QRadioButton>
#include <QRegularExpression>

#include <memory>
#include <vector>

namespace {

bool EsIdentificador(const QString &nombre)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return forma.match(nombre).hasMatch();
}

// The real database behind a name given by the kernel ("?" + name); empty when it is no
// plain name.
QString BaseDatosReal(const QString &nombre)
{
    const QString real = nombre.startsWith(u'?') ? nombre.mid(1) : nombre;
    return EsIdentificador(real) ? real : QString();
}

bool EsNumerico(const TField *f)
{
    switch (f->DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftLargeint:
    case TFieldType::ftAutoInc:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
    case TFieldType::ftBoolean:
        return true;
    default:
        return false;
    }
}

// The key condition of the header's current record: its first IndexFieldCount fields, each
// compared with a literal of its type.
QString CondicionClave(TKRMTable *Tabla)
{
    QStringList partes;
    for (int i = 0; i < Tabla->IndexFieldCount() && i < Tabla->FieldCount(); ++i) {
        const TField *f = Tabla->Fields()[i];
        const Variant valor = f->Value();
        if (valor.isNull()) {
            partes << f->FieldName() + QStringLiteral(" IS NULL");
            continue;
        }
        const QString literal = EsNumerico(f) ? ConvertirVariantEnTexto(valor, QStringLiteral("Desentrecomillar"))
                                              : ConvertirVariantEnTexto(valor, QString());
        partes << f->FieldName() + QStringLiteral(" = ") + literal;
    }
    return partes.join(QStringLiteral(" AND "));
}

// One unit of work on the company connection, rolled back unless confirmed. Inside a unit of
// work the caller opened, the copy takes part in it and leaves its ending to the caller.
class UnidadCopia
{
public:
    UnidadCopia()
    {
        if (fGENEINIC->Database && fGENEINIC->Database->InTransaction()) return;
        ErrorEnTransaccion = false;
        abierta = fGENEINIC->IniciarTransaccion();
    }
    ~UnidadCopia()
    {
        if (abierta) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    }
    UnidadCopia(const UnidadCopia &) = delete;
    UnidadCopia &operator=(const UnidadCopia &) = delete;
    // Commits when nothing inside failed; false otherwise (and then nothing is kept).
    bool Confirmar()
    {
        if (ErrorEnTransaccion) return false;
        if (!abierta) return true;
        abierta = false;
        return fGENEINIC->FinalizarTransaccion();
    }

private:
    bool abierta = false;
};

} // namespace

bool TfGENECOPI::CopiarCabLinConsistentes(int Codigo, TKRMTable *Tabla, const QList<TKRMTable *> &TablasLineas)
{
    CursorEspera cursor;
    // 1. The destination header table and, before any unit of work, the line tables.
    auto cabecera = std::make_unique<TKRMTable>(this);
    if (!AbrirEnEmpresa(cabecera.get(), Codigo, Tabla->TableName())) return false;
    std::vector<std::unique_ptr<TKRMTable>> destinosLineas;
    for (TKRMTable *lineas : TablasLineas) {
        destinosLineas.push_back(std::make_unique<TKRMTable>(this));
        if (!AbrirEnEmpresa(destinosLineas.back().get(), Codigo, lineas->TableName())) {
            AvisarError(Codigo, QString());
            return false;
        }
    }
    const QString DD = BaseDatosReal(cabecera->DatabaseName());
    const QString TC = TModuloDatos::NombreTablaOriginal(Tabla->TableName());
    const QString TT = TModuloDatos::NombreTablaOriginal(cabecera->TableName());
    if (DD.isEmpty() || !EsIdentificador(TC) || !EsIdentificador(TT)) {
        AvisarError(Codigo, QStringLiteral("la tabla o la base de datos no son válidas"));
        return false;
    }
    const QString destino = DD + QStringLiteral(".dbo.") + TT;
    const bool sustituir = AgregarYSustituir->isChecked();
    const QString modoLineas = sustituir ? QStringLiteral("Agregar/Sustituir") : QStringLiteral("Agregar");

    // 2.
    for (Tabla->First(); !Tabla->Eof(); Tabla->Next()) {
        const QString K = CondicionClave(Tabla);
        UnidadCopia unidad;
        bool copiada = true;
        if (sustituir)
            copiada = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("DELETE FROM ") + destino + QStringLiteral(" WHERE ") + K,
                                                         QStringLiteral("Database"), QString())
                          .isEmpty();
        if (copiada)
            copiada = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("INSERT INTO ") + destino + QStringLiteral(" SELECT * FROM ")
                                                             + TC + QStringLiteral(" WHERE ") + K,
                                                         QStringLiteral("Database"),
                                                         sustituir ? QString() : QStringLiteral("Silenciosa"))
                          .isEmpty();
        if (!copiada || ErrorEnTransaccion) continue; // the header stays as it was, and so do its lines
        for (int i = 0; i < TablasLineas.size(); ++i) {
            ModuloDatos->CopiarRegistros(TablasLineas[i], destinosLineas[std::size_t(i)].get(), modoLineas);
            if (ErrorEnTransaccion) break;
        }
        if (!unidad.Confirmar() && ErrorEnTransaccion)
            AvisarError(Codigo, QStringLiteral("las líneas de la cabecera ") + K + QStringLiteral(" no se han podido copiar"));
    }
    // 3.
    return true;
}
