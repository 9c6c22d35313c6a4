// TfCCOMPROV: the defaults of a new supplier, the record checks with the accounting account's
// proposal and creation, the bank branch, the duplicate tax identifier and the country name.
#include "purchasing/Ccomprov.h"

#include "genew/modulo/CuentaBancaria.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCommodu.h"

namespace {

// Fills in a new supplier, checks the record while it is in edition and completes fields from what
// is typed. ValidarDatos is the centre: with no Sender it goes through its numbered steps, with a
// control it runs that control's step, and EditCodigoPaisExit uses it that way. Its account step
// calls ProponerCuentaContable for a blank account and may insert the account in a company's
// database. The methods share Table1 and read most values from its fields, not from the edits. The
// two helpers at the top turn a closed table or a failed statement into an empty text, which the
// callers take as "nothing known".
QString ParametroGeneral(const char *nombre)
{
    if (!ModuloDatos || !ModuloDatos->ParamGenerales || !ModuloDatos->ParamGenerales->Active()) return QString();
    return TextoCampoSiExiste(ModuloDatos->ParamGenerales, nombre);
}

// The first value of a statement's answer; empty for no row or a failed statement.
QString PrimerValor(const QString &sql, const QString &baseDatos)
{
    // The silent mode gives failures back as text, so the next line has to filter them out before
    // the answer is split.
    const QString r = TModuloDatos::EjecutarSentenciaSQL(sql, baseDatos, QStringLiteral("Silenciosa"));
    if (r.startsWith(QLatin1String("Error"))) return QString();
    // Rows are separated by CRLF and the values of a row by "|": "12|A\r\n13|B" gives "12".
    return r.section(QStringLiteral("\r\n"), 0, 0).section(u'|', 0, 0);
}

} // namespace

// Read from the edit and not from Table1, so the account proposal and the tax identifier check
// work on the code as it stands on screen.
QString TfCCOMPROV::CodigoTecleado() const
{
    return EditCodigo->text().trimmed();
}

// ---- New supplier ------------------------------------------------------------------------------

void TfCCOMPROV::ValoresPorDefecto()
{
    // Shorthand for writing one field of the new record by name.
    const auto poner = [this](const char *campo, const Variant &valor) {
        Table1->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
    };
    // The fixed defaults go in first because the duplication at the end has to write over them.
    poner("Origen", Variant(QStringLiteral("Nacional")));
    // The carriage type comes from the purchasing parameters; with no module or a closed table it
    // is set to an empty text.
    poner("TipoPortes", Variant(MDCompras && MDCompras->Parametros->Active() ? TextoCampoSiExiste(MDCompras->Parametros, "TipoPortes")
                                                                              : QString()));
    poner("ModalidadIVA", Variant(QStringLiteral("Normal")));
    poner("NumeroCopias", Variant(1));
    const QString monedaBase = ParametroGeneral("CodigoMonedaBase");
    // Without a base currency in the general parameters the field is left untouched, as toInt on
    // an empty text would store currency 0.
    if (!monedaBase.isEmpty()) poner("CodigoMoneda", Variant(monedaBase.toInt()));
    for (const char *campo : {"HaceIvaCaja", "RgoFinancSBaseMasIVA", "Homologado"}) poner(campo, Variant(QStringLiteral("NO")));
    // A copy of another supplier keeps that supplier's values over the defaults.
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table1, PosicionRegistroDuplicacion);
}

// ---- Record checks -----------------------------------------------------------------------------

bool TfCCOMPROV::ValidarDatos(QObject *Sender, TField *CampoRejilla)
{
    // Moving to the cancel button must not raise warnings or hold the focus, so everything passes.
    if (pbCancelar->hasFocus()) return true;
    // Without the supplier in edition only an approved article left in its grid is checked.
    if (!EnEdicion(Table1)) return Sender != DBGridHomoArti || ComprobarArticuloHomologado(CampoRejilla);
    // A null Sender selects every step, as when the whole record is checked; otherwise a step runs
    // only for its own control.
    const auto aplica = [Sender](QObject *control) { return !Sender || Sender == control; };
    // A failed step only lowers this flag and the following ones still run, so one pass can show
    // several warnings.
    bool correcto = true;
    const auto fallo = [&correcto](const QString &texto) {
        MensajeSegunSilencio(texto);
        correcto = false;
    };

    // 1. Country.
    const QString pais = TextoCampoSiExiste(Table1, "CodigoPais");
    // An empty country is accepted; only a code that is filled in has to exist in PAIS.
    if (aplica(EditCodigoPais) && !pais.isEmpty() && ModuloDatos
        && !ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("PAIS"), pais, QString())) {
        fallo(QStringLiteral("¡ No existe el Código de País !"));
        EditCodigoPais->setFocus();
    }

    // 2 to 4. Payment days: each within 0..31, a later one not below the one before it.
    const int dias[] = {Table1->FieldByName(QStringLiteral("DiaPago1"))->AsInteger(),
                        Table1->FieldByName(QStringLiteral("DiaPago2"))->AsInteger(),
                        Table1->FieldByName(QStringLiteral("DiaPago3"))->AsInteger()};
    // Same order as dias, since the loop uses one index for both.
    const TDBEdit *editsDias[] = {EditDiaPago, EditDiaPago2, EditDiaPago3};
    for (int i = 0; i < 3; ++i) {
        if (!aplica(const_cast<TDBEdit *>(editsDias[i]))) continue;
        // 0 is within the range and stands for a day not used.
        if (dias[i] < 0 || dias[i] > 31) fallo(QStringLiteral("¡ El dia de pago debe estar entre 0 y 31 !"));
        // A day of 0 is left out of the order check, so 15, 0, 0 passes, while 15, 10 fails at i =
        // 1 and the message names days 1 and 2.
        if (i > 0 && dias[i] > 0 && dias[i] < dias[i - 1])
            fallo(QStringLiteral("¡ El dia de pago %1 no puede ser mayor que el %2 !").arg(i).arg(i + 1));
    }

    // 5. Accounting account, when it changed since editing began.
    const bool cuentaCambiada = Table1->State() == TDataSetState::dsInsert
        || (ModuloDatos && ModuloDatos->HaCambiadoValorCampo(Table1, QStringLiteral("CuentaContable"), DatosAnteriores));
    if (aplica(EditCuentaContable) && cuentaCambiada) {
        // The proposal writes the field itself, which is why the account is read again on the next
        // line. It can still be empty, for example with no code typed, and then the rest of the
        // step is skipped.
        if (TextoCampoSiExiste(Table1, "CuentaContable").isEmpty()) ProponerCuentaContable();
        const QString cuenta = TextoCampoSiExiste(Table1, "CuentaContable");
        if (!cuenta.isEmpty()) {
            // The current company is offered as the answer. The account may belong to another one,
            // and the company given decides which database is consulted and written below.
            QString respuesta = QString::number(CodigoEmpresaActual);
            PreguntaSegunSilencio(QStringLiteral("Introduzca el Código de Empresa a la que pertenece la Cuenta Contable: "),
                                  respuesta);
            bool esNumero = false;
            const int empresa = respuesta.trimmed().toInt(&esNumero);
            // The text must be a number other than 0 before it reaches the statement, and the
            // company must be in EMPRESA. Otherwise the account is neither looked up nor created,
            // and correcto stays as it was.
            const bool existe = esNumero && empresa != 0
                && !PrimerValor(QStringLiteral("SELECT Codigo FROM EMPRESA WHERE Codigo = ") + QString::number(empresa),
                                QStringLiteral("DatabaseGeneral"))
                        .isEmpty();
            if (existe) {
                // From here the tables are named through the chosen company's database, so its own
                // number of digits applies, not that of the company in use.
                const QString baseDatos = ObtenerDirectorioDatos(empresa);
                const QString digitos = PrimerValor(
                    QStringLiteral("SELECT DigitosCuentas FROM ") + baseDatos + QStringLiteral(".dbo.PARACONT "),
                    QStringLiteral("Database"));
                // With 9 digits configured, "40000123" (8 characters) is refused and "400000123"
                // goes on to the lookup. If the number of digits could not be read, neither the
                // length check nor the creation takes place.
                if (!digitos.isEmpty() && cuenta.length() != digitos.toInt()) {
                    fallo(QStringLiteral("¡El número de dígitos de la cuenta contable debe ser ") + digitos + QStringLiteral("!"));
                } else if (!digitos.isEmpty()) {
                    const QString hallada = PrimerValor(QStringLiteral("SELECT Codigo FROM ") + baseDatos
                                                            + QStringLiteral(".dbo.CUENTA ") + QStringLiteral("  WHERE Codigo = ")
                                                            + Entrecomillar(cuenta),
                                                        QStringLiteral("Database"));
                    // An account already there is only announced: the check does not fail and the
                    // supplier keeps it.
                    if (!hallada.isEmpty()) {
                        MensajeSegunSilencio(QStringLiteral("La cuenta ") + cuenta + QStringLiteral(" ya existe."));
                    } else {
                        // The values travel ";"-separated: a ";" inside one would shift the others.
                        QStringList valores{TextoCampoSiExiste(Table1, "Nombre"), QStringLiteral("Haber")};
                        // The order must match the field list passed below: Nombre goes to Titulo
                        // and "Haber" to Tipo, then these 15 columns, then Actualizable and
                        // HaceIVACaja, 19 in all. Adding a field means changing both lists at the
                        // same place.
                        for (const char *c : {"RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia",
                                              "CodigoPais", "Pais", "Telefono", "CIF", "CodigoEntidad", "CodigoSucursal",
                                              "DigitosControl", "NumeroCuenta", "CodigoIBAN", "CodigoSWIFT"})
                            valores << TextoCampoSiExiste(Table1, c);
                        valores << QStringLiteral("SI") << TextoCampoSiExiste(Table1, "HaceIvaCaja");
                        // "Calle Mayor; 3" is stored as "Calle Mayor, 3". This has to happen
                        // before the join, while the separators are not yet in the text.
                        for (QString &v : valores) v.replace(u';', u',');
                        const bool creada = ModuloDatos && ModuloDatos->MantenerRegistroSinTabla(
                            QStringLiteral("CUENTA"), cuenta,
                            QStringLiteral("Titulo;Tipo;RazonSocial;Direccion;CodigoPostal;Poblacion;Provincia;CodigoPais;"
                                           "Pais;Telefono;CIF;CodigoEntidad;CodigoSucursal;DigitosControl;NumeroCuenta;"
                                           "CodigoIBAN;CodigoSWIFT;Actualizable;HaceIVACaja"),
                            valores.join(u';'), QStringLiteral("Insertar"), QStringLiteral("?") + baseDatos);
                        // When the account could not be created the field is emptied, so the
                        // supplier does not keep a reference to an account that was not inserted.
                        // The record check itself still passes.
                        if (!creada) Table1->FieldByName(QStringLiteral("CuentaContable"))->SetAsString(QString());
                    }
                }
            }
        }
    }

    // 6. Bank branch (only when its edits are left).
    if (aplica(EditCodigoSucursal) && !ComprobarEntidadSucursal(Sender)) correcto = false;

    // 7. The account's check digits: a warning only.
    if (aplica(EditNumeroCuenta))
        AvisarCuentaBancaria(TextoCampoSiExiste(Table1, "CodigoEntidad"), TextoCampoSiExiste(Table1, "CodigoSucursal"),
                             TextoCampoSiExiste(Table1, "DigitosControl"), TextoCampoSiExiste(Table1, "NumeroCuenta"));
    return correcto;
}

// Derives the account from the supplier's code and the number of digits in PARACONT, and writes it
// to the record. ValidarDatos calls it only when the field is blank, so an account typed by the
// user is not replaced.
void TfCCOMPROV::ProponerCuentaContable()
{
    if (!ModuloDatos) return;
    const Variant valor = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("PARACONT"), QStringLiteral("1"),
                                                             QStringLiteral("DigitosCuentas"));
    // The answer may come as an array of values or as a single one; both forms are accepted.
    const int digitos = (valor.isArray() ? valor[0] : valor).toInt();
    const QString codigo = CodigoTecleado();
    // No code, no configured length or a code longer than the account: nothing is proposed and the
    // field stays empty.
    if (codigo.isEmpty() || digitos <= 0 || codigo.length() > digitos) return;
    QString cuenta;
    // A code that already fills the whole account is taken as it is, without the "40" prefix.
    if (codigo.length() == digitos) {
        cuenta = codigo;
    } else {
        // "40" and the code in the remaining digits: padded with zeros, or losing its first
        // digits when it is one digit short of the whole account.
        const int resto = qMax(0, digitos - 2);
        // With 9 digits resto is 7: code "123" gives "400000123", and the 8-digit "12345678" loses
        // its first digit and gives "402345678". rightJustified only pads; it is right(resto) that
        // cuts.
        cuenta = (QStringLiteral("40") + codigo.rightJustified(resto, u'0').right(resto)).left(digitos);
    }
    Table1->FieldByName(QStringLiteral("CuentaContable"))->SetAsString(cuenta);
}

// Checks bank and branch as a pair, for whichever of the two edits is being left. Any other
// Sender, null included, returns true at once, so a check of the whole record does not go through
// the pair.
bool TfCCOMPROV::ComprobarEntidadSucursal(QObject *Sender)
{
    if (Sender != EditCodigoEntidad && Sender != EditCodigoSucursal) return true;
    const bool correcta =
        EntidadSucursalBancariaOK(TextoCampoSiExiste(Table1, "CodigoEntidad"), TextoCampoSiExiste(Table1, "CodigoSucursal"));
    // The bank table is refreshed after the check whatever its result.
    TModuloDatos::RefrescarTabla(Entidad);
    return correcta;
}

// Calls the pair check directly, because the branch step of ValidarDatos does not run for the
// bank's edit. On failure the focus returns to the edit that was left.
void TfCCOMPROV::EditEntidadSucursalExit(QObject *Sender)
{
    if (!EnEdicion(Table1) || pbCancelar->hasFocus()) return;
    if (!ComprobarEntidadSucursal(Sender))
        if (auto *w = qobject_cast<QWidget *>(Sender)) w->setFocus();
}

// ---- Tax identifier and country ----------------------------------------------------------------

void TfCCOMPROV::EditCIFExit(QObject *)
{
    const QString cif = EditCIF->text().trimmed();
    if (cif.isEmpty() || pbCancelar->hasFocus()) return;
    // The code as typed, as a number: any other text cannot be a supplier's.
    const qint64 codigo = CodigoTecleado().toLongLong();
    // The supplier's own code is excluded so that an existing record does not find itself: for
    // supplier 25 only rows with another code count. A code that is not a number becomes 0.
    const QString hallado = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT CIF FROM PROVEEDR WHERE CIF = ") + Entrecomillar(cif) + QStringLiteral(" AND Codigo <> ")
            + QString::number(codigo),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // No row means the identifier is free; a failed statement is treated the same way and does not
    // interrupt the user.
    if (hallado.isEmpty() || hallado.startsWith(QLatin1String("Error"))) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¡ Ya existe un Proveedor con este CIF !. ¿ Quieres continuar de todas maneras ?"),
                              QStringLiteral("NO"), respuesta);
    // The answer only decides where the focus goes; the identifier typed stays in either case.
    if (respuesta == QLatin1String("SI")) EditPersonaContacto->setFocus();
    else EditCIF->setFocus();
}

void TfCCOMPROV::EditCodigoPaisExit(QObject *)
{
    if (!EnEdicion(Table1) || pbCancelar->hasFocus()) return;
    // Passing the edit as Sender limits the check to the country step, which shows the warning and
    // returns the focus by itself.
    if (!ValidarDatos(EditCodigoPais)) return;
    const QString codigo = TextoCampoSiExiste(Table1, "CodigoPais");
    if (codigo.isEmpty()) return;
    const QString nombre = PrimerValor(QStringLiteral("SELECT Nombre FROM PAIS WHERE Codigo = ") + Entrecomillar(codigo),
                                       QStringLiteral("Database"));
    TField *pais = Table1->FieldByName(QStringLiteral("Pais"));
    // In a new supplier the name follows the code each time; in an existing one it is filled only
    // when blank, so a name already stored is kept.
    if (Table1->State() == TDataSetState::dsInsert || pais->AsString().isEmpty()) pais->SetAsString(nombre);
}
