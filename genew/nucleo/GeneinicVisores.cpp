// The kernel's record viewers (all the fields of a record, its user-defined fields, its access
// history, its documentary responsibility) and the one-record value entry
// (MantenimientoRegistro), all shown in the field viewer, the list dialog or the
// responsibility form.
#include "genew/nucleo/Geneinic.h"

#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/nucleo/GeneinicManejadores.h"
#include "genew/nucleo/GeneinicServiciosModulo.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/Form.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>

#include <memory>
#include "platform/rtl/Crlf.h"

namespace {

// Parts the name from the value in a line of ListaCamposMemo; LineaMemo is where it is written.
const QString kSeparadorMemo = QStringLiteral("ÿ");
// Stands for a line break inside a memo value. LineaHistorialAccesos also puts it where the data
// holds its own column separator.
const QString kSaltoMemo = QStringLiteral("·");

// The CRLF pair goes first, so that it yields one replacement; taken after the single characters
// it would yield two. With a blank, "a", CRLF, "b" becomes "a b".
QString SaltosA(const QString &texto, const QString &por)
{
    QString r = texto;
    r.replace(kCRLF, por);
    r.replace(u'\n', por);
    r.replace(u'\r', por);
    return r;
}

// Matches the letters in whatever position and case, so "HoraEntrada" and "FECHAHORA" both count.
// The viewers use it to show the time alone.
bool ContieneHora(const QString &nombre)
{
    return nombre.toUpper().contains(QLatin1String("HORA"));
}

// The whole part of the value is the day and the fraction the time of day, so 45000.75 gives
// 18:00:00. Minutes are "nn", since "mm" can mean the month.
QString TextoHora(double valor)
{
    return FormatDateTime(QStringLiteral("hh:nn:ss"), valor);
}

bool EsFechaHoraVisor(TFieldType t)
{
    return t == TFieldType::ftDateTime || t == TFieldType::ftDate || t == TFieldType::ftTime;
}

bool EsMemo(TFieldType t)
{
    return t == TFieldType::ftMemo || t == TFieldType::ftFmtMemo || t == TFieldType::ftWideMemo;
}

// The field types whose typed text loses its thousand separators before it is saved in
// VisualizarCamposUsuarioRegistro. Integer types are not among them.
bool EsRealVisor(TFieldType t)
{
    return t == TFieldType::ftFloat || t == TFieldType::ftCurrency || t == TFieldType::ftBCD
        || t == TFieldType::ftFMTBcd;
}

// Keeps a memo on a single line by marking its breaks, because CRLF is what ends each entry of the
// list. A field Notas holding "a", CRLF, "b" gives "Notasÿa·b" and one CRLF.
QString LineaMemo(const QString &nombre, const QString &valor)
{
    return nombre + kSeparadorMemo + SaltosA(valor, kSaltoMemo) + kCRLF;
}

// The viewer created in a mode, with its two-column grid titled "Campo" and "Valor".
std::unique_ptr<TVisorCamposNucleo> NuevoVisor(const char *modo, int filas)
{
    auto visor = geneinic::Dialogo(DialogosNucleo().crearVisorCampos, "TfGENEVLIS")(QString::fromLatin1(modo));
    visor->StringGrid()->SetColCount(2);
    // The title row is part of the count, so callers pass the number of fields plus one, or 1 to
    // add rows later.
    visor->StringGrid()->SetRowCount(filas);
    visor->StringGrid()->SetCells(0, 0, QStringLiteral("Campo"));
    visor->StringGrid()->SetCells(1, 0, QStringLiteral("Valor"));
    return visor;
}

// Without a ModuloDatos no field is hidden.
bool CampoNoVisible(const QString &nombre)
{
    return ModuloDatos && ModuloDatos->EsCampoNoVisibleUsuarioActual(nombre);
}

// The table a data set shows: a keyed table's, a plain table's, or the main table of a query's
// statement; empty for any other data set.
QString TablaDeDataSet(TDataSet *d)
{
    if (auto *t = qobject_cast<TKRMTable *>(d)) return t->TableName();
    if (auto *t = qobject_cast<TADOTable *>(d)) return t->TableName();
    if (auto *q = qobject_cast<TADOQuery *>(d)) return ObtenerTablaPrincipalSQL(q->SQLText());
    return QString();
}

} // namespace

// Shows the current record for consultation: the result of ShowModal is not read and nothing is
// written back to the data set.
void TfGENEINIC::VisualizarCamposRegistro(TDataSet *Tabla)
{
    if (!Tabla) return;
    // The refresh brings in changes made elsewhere. If it fails, the viewer still opens with the
    // values the data set already holds.
    try {
        if (auto *t = qobject_cast<TKRMTable *>(Tabla))
            t->Refresh();
        else
            Tabla->Refresh();
    } catch (const std::exception &) {
    }

    auto visor = NuevoVisor("VisorCampos", Tabla->FieldCount() + 1);
    const QList<TField *> campos = Tabla->Fields();
    for (int i = 0; i < campos.size(); ++i) {
        TField *campo = campos[i];
        const QString nombre = campo->FieldName();
        // Rows are tied to the field's position, field 0 in row 1, so a hidden field leaves its
        // row unwritten and the following ones keep theirs.
        if (CampoNoVisible(nombre)) continue;
        QString valor;
        if (EsFechaHoraVisor(campo->DataType()) && ContieneHora(nombre))
            valor = TextoHora(campo->AsDateTime());
        else
            valor = campo->AsString();
        visor->StringGrid()->SetCells(0, i + 1, nombre);
        visor->StringGrid()->SetCells(1, i + 1, SaltosA(valor, QStringLiteral(" ")));
        // The grid holds the memo with blanks for its breaks; this list carries the same text with
        // the breaks marked, so they are not lost to the viewer.
        if (EsMemo(campo->DataType())) visor->ListaCamposMemo() += LineaMemo(nombre, valor);
    }
    visor->ShowModal();
}

// Edits the user-defined fields of the current record through a second table, registro, placed on
// the same key. The rows of CAMPOUSR for that table decide which fields are listed, and OK writes
// the grid back to registro. Data sets that belong to a data module are left out.
void TfGENEINIC::VisualizarCamposUsuarioRegistro(TDataSet *Tabla)
{
    if (!Tabla || geneinic::EsModuloDeDatos(Tabla->parent())) return;

    QString database, tabla;
    // A data set of another class leaves tabla empty, and the method ends just below. For a query,
    // the record edited is that of the main table in its statement.
    if (auto *t = qobject_cast<TKRMTable *>(Tabla)) {
        database = t->DatabaseName();
        tabla = t->TableName();
    } else if (auto *q = qobject_cast<TKRMQuery *>(Tabla)) {
        database = q->DatabaseName();
        tabla = ObtenerTablaPrincipalSQL(q->SQLText());
    }
    if (tabla.isEmpty()) return;
    // Upper case on both sides: the names read from CAMPOUSR go through the same conversion before
    // they are compared with this one.
    const QString real = TModuloDatos::NombreTablaReal(tabla).toUpper();
    const QString formulario = Tabla->parent() ? Tabla->parent()->objectName() : QString();
    // These two tables are excluded just on the form named beside each; on other forms their user
    // fields can be edited.
    if ((real == QLatin1String("LPEDIDOC") && formulario == QLatin1String("fCCOMRECE"))
        || (real == QLatin1String("LPEDIDO") && formulario == QLatin1String("fFACTALBA")))
        return;

    // The record, read again on a table of its own.
    TKRMTable registro(nullptr);
    registro.setObjectName(QStringLiteral("TablaCamposUsuario"));
    try {
        registro.SetDatabaseName(database);
        registro.SetTableName(tabla);
        registro.Open();
    } catch (const std::exception &) {
    }
    // A failed opening was swallowed above, so this test is what stops the method.
    if (!registro.Active()) return;
    // Only a key of one to six columns positions the record; any other table shows nothing,
    // so that no other record's fields are shown or changed.
    const int columnasClave = registro.IndexFieldCount();
    if (columnasClave < 1 || columnasClave > 6 || columnasClave > Tabla->FieldCount()) return;
    QList<Variant> clave;
    // The key is read by position: the first fields of Tabla must be the index columns, in index
    // order. With a key of two columns, fields 0 and 1 are used whatever their names.
    for (int i = 0; i < columnasClave; ++i) clave << Tabla->Fields()[i]->Value();
    try {
        if (!registro.FindKey(clave)) return;
    } catch (const std::exception &) {
        return;
    }

    auto visor = NuevoVisor("VisorCamposUsuario", 1);
    visor->SetCaption(QStringLiteral("Introducción de Campos de Usuario"));
    // CAMPOUSR is opened once the viewer exists: configuring a form may close it.
    TKRMTable *cu = CamposUsuario;
    // CamposUsuario is a member shared between calls, so its database and table are set the first
    // time and kept afterwards.
    if (cu->TableName().isEmpty()) {
        cu->SetDatabaseName(DatabaseGeneral->DatabaseName());
        cu->SetTableName(QStringLiteral("CAMPOUSR"));
    }
    // Used on each way out from here on, so the shared table does not stay open. A failure to
    // close is ignored, as there is nothing left to undo.
    const auto cerrarCamposUsuario = [cu] {
        try {
            cu->Close();
        } catch (const std::exception &) {
        }
    };
    try {
        // Closing first makes Open read the definitions again if an earlier use left the table
        // open.
        cu->Close();
        cu->Open();
    } catch (const std::exception &) {
        cerrarCamposUsuario();
        return;
    }

    TStringGrid *rejilla = visor->StringGrid();
    for (cu->First(); !cu->Eof(); cu->Next()) {
        // The try is inside the loop so that one bad definition, such as a field the table lacks,
        // is skipped and the rest still appear. The grid grows last, after the value has been
        // obtained, so a failure there leaves no half-filled row.
        try {
            if (TModuloDatos::NombreTablaReal(cu->FieldByName(QStringLiteral("NombreTabla"))->AsString()).toUpper() != real)
                continue;
            const QString nombre = cu->FieldByName(QStringLiteral("NombreCampo"))->AsString();
            if (CampoNoVisible(nombre)) continue;
            const QString tipo = cu->FieldByName(QStringLiteral("TipoCampo"))->AsString();
            TField *campo = registro.FieldByName(nombre);
            QString valor;
            if (tipo == QLatin1String("Fecha") && ContieneHora(nombre)) {
                valor = TextoHora(campo->AsDateTime());
            } else if (tipo == QLatin1String("Numerico")) {
                // A number with a template is shown through it, perhaps with thousand separators,
                // which are taken out again before saving. Without a template the field's own text
                // is used.
                const QString mascara = ReasignaPlantilla(nombre);
                valor = mascara.isEmpty() ? campo->AsString() : FormatFloat(mascara, campo->AsFloat());
            } else {
                valor = campo->AsString();
            }
            // The old row count is the index of the new row: the grid starts with 1 row, the
            // titles, so the first field lands in row 1. Hidden fields leave no gap here.
            const int fila = rejilla->RowCount();
            rejilla->SetRowCount(fila + 1);
            rejilla->SetCells(0, fila, nombre);
            rejilla->SetCells(1, fila, valor);
        } catch (const std::exception &) {
        }
    }
    // With the title row alone there is nothing to edit, so the viewer is dropped without being
    // shown.
    if (rejilla->RowCount() <= 1) {
        visor.reset();
        cerrarCamposUsuario();
        return;
    }

    if (visor->ShowModal() == TModalResult::mrOk) {
        try {
            // The edit is made on registro, leaving the state of Tabla alone. An exception here or
            // in Post, for instance because another user holds the record, goes to the outer
            // handler.
            registro.Edit();
            for (int fila = 1; fila < rejilla->RowCount(); ++fila) {
                const QString nombre = rejilla->Cells(0, fila);
                QString valor = rejilla->Cells(1, fila);
                // A value that cannot be converted is reported and its field keeps what it had;
                // the loop goes on, and Post saves the fields that were accepted.
                try {
                    TField *campo = registro.FieldByName(nombre);
                    // With a point as thousand separator, "1.234,5" becomes "1234,5", which the
                    // conversion to a number can read.
                    if (EsRealVisor(campo->DataType())) valor.remove(FormatSettings.ThousandSeparator);
                    campo->SetAsString(valor);
                } catch (const std::exception &) {
                    MensajeSegunSilencio(QStringLiteral("¡El valor ") + AbreviarNombre(nombre, 1) + QStringLiteral(" = ")
                                         + valor + QStringLiteral(" es incorrecto!"));
                }
            }
            registro.Post();
        } catch (const std::exception &) {
            try {
                // Takes registro out of edit mode before the message; a second failure here must
                // not hide the first.
                registro.Cancel();
            } catch (const std::exception &) {
            }
            MensajeSegunSilencio(QStringLiteral(
                "¡Imposible modificar el registro. Es posible que esté siendo modificado por otro usuario.!"));
        }
    }
    visor.reset();
    cerrarCamposUsuario();
}

// Builds one row of the list, four columns parted by "|" in the order that
// ParametrosHistorialAccesos declares. Breaks and bars inside Datos would split the row, so "A|1",
// CRLF, "B" is turned into "A·1 B".
QString TfGENEINIC::LineaHistorialAccesos(const QString &Usuario, const QString &Fecha, const QString &Accion,
                                          const QString &Datos)
{
    QString datos = SaltosA(Datos, QStringLiteral(" "));
    datos.replace(u'|', kSaltoMemo);
    return Usuario + u'|' + Fecha + u'|' + Accion + u'|' + datos;
}

// NumeroCampos and DefinicionCampos must agree with the columns that LineaHistorialAccesos writes;
// a column added there has to be added here too.
QString TfGENEINIC::ParametrosHistorialAccesos(const QString &NombreTabla, const QString &Clave)
{
    return QStringLiteral("Titulo=Historial de Accesos al Registro: ") + NombreTabla + QStringLiteral(" - ") + Clave + kCRLF
        + QStringLiteral("Formato=0,0,430,0;") + kCRLF + QStringLiteral("NumeroCampos=4") + kCRLF
        + QStringLiteral("Modo=Consulta,Sin Seleccion") + kCRLF
        + QStringLiteral("DefinicionCampos=CodigoUsuario,ftString,20;Fecha,ftString,20;Accion,ftString,20;Datos,ftMemo,10")
        + kCRLF + QStringLiteral("Modo=Consulta");
}

// Looks for the key in two forms, as given and as QuitarSufijo returns it, and lists the accesses
// by descending date. If the query cannot be run the result is the empty text, the same as for a
// record without accesses.
QString TfGENEINIC::DatosHistorialAccesos(const QString &NombreTabla, const QString &Clave)
{
    const QString claveCorta = QuitarSufijo(Clave, QString());
    TKRMQuery consulta(nullptr);
    consulta.SetDatabaseName(QString()); // the company
    // The alias keeps the name CodigoUsuario for the computed column, since the loop below reads
    // it by that name.
    consulta.SetSQLText(
        QStringLiteral("SELECT dbo.fnPralix_GetToken(0, CodigoUsuario, '|') AS CodigoUsuario, Fecha, Accion, Datos ")
        + QStringLiteral("FROM REGACCES   WHERE NombreTabla = ") + Entrecomillar(NombreTabla)
        + QStringLiteral("    AND ((ClaveTabla = ") + Entrecomillar(Clave) + QStringLiteral(") ")
        + QStringLiteral("     OR (ClaveTabla = ") + Entrecomillar(claveCorta) + QStringLiteral(")) ")
        + QStringLiteral("  ORDER BY Fecha DESC"));
    QStringList lineas;
    if (TModuloDatos::EjecutarQuery(&consulta, QStringLiteral("Open"))) {
        for (consulta.First(); !consulta.Eof(); consulta.Next())
            lineas << LineaHistorialAccesos(consulta.FieldByName(QStringLiteral("CodigoUsuario"))->AsString(),
                                            consulta.FieldByName(QStringLiteral("Fecha"))->AsString(),
                                            consulta.FieldByName(QStringLiteral("Accion"))->AsString(),
                                            consulta.FieldByName(QStringLiteral("Datos"))->AsString());
        consulta.Close();
    }
    return lineas.join(kCRLF);
}

void TfGENEINIC::VisualizarHistorialRegistroAccesos(TDataSet *Tabla)
{
    if (RegistroAccesosActivado != QLatin1String("SI") || !Tabla || geneinic::EsModuloDeDatos(Tabla->parent()))
        return;
    if (!ModuloDatos) geneinic::ServicioNoDisponible("PosicionActual");
    // Declared outside the block because the list needs them; the block itself ends the life of
    // espera before MantenimientoLista opens.
    QString datos, tabla, clave;
    {
        CursorEspera espera;
        tabla = TModuloDatos::NombreTablaOriginal(TablaDeDataSet(Tabla));
        // A position such as "A;12" becomes "A|12", the form compared with ClaveTabla.
        clave = ModuloDatos->PosicionActual(Tabla).replace(u';', u'|');
        datos = DatosHistorialAccesos(tabla, clave);
    }
    MantenimientoLista(ParametrosHistorialAccesos(tabla, clave), datos);
}

// Opens the form just for tables that have a record in CONFRESP under their original name, and
// when the option is exactly "SI". The form itself receives the name as the data set gives it.
void TfGENEINIC::VisualizarResponsabilidadDocumental(TDataSet *Tabla)
{
    if (ResponsabilidadDocumentalActivada != QLatin1String("SI") || !Tabla) return;
    if (!ModuloDatos) geneinic::ServicioNoDisponible("ExisteRegistroSinTabla");
    const QString nombre = TablaDeDataSet(Tabla);
    if (nombre.isEmpty()) return;
    if (!ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("CONFRESP"), TModuloDatos::NombreTablaOriginal(nombre), QString()))
        return;

    auto *keyed = qobject_cast<TKRMTable *>(Tabla);
    // A keyed table counts the columns of the index it is using; other data sets are counted by
    // their table name.
    const int columnas = keyed ? ModuloDatos->NumeroCamposIndice(keyed, keyed->IndexName())
                               : ModuloDatos->NumeroCamposIndice(nombre, QString());
    QStringList valores;
    // The leading fields are taken as the key, so they must come in index order. Values 2024 and
    // 15 are passed as "2024|15".
    for (int i = 0; i < columnas && i < Tabla->FieldCount(); ++i) valores << Tabla->Fields()[i]->AsString();
    geneinic::Dialogo(DialogosNucleo().mostrarResponsabilidadDocumental, "TfGENERESP")(nombre, valores.join(u'|'));
}

// Pairs the definition in position i with line i of Datos, shows them for editing and returns one
// "name=value" line per row. The result is empty when the user does not accept.
QString TfGENEINIC::MantenimientoRegistro(const QString &Parametros, const QString &Datos)
{
    QStringList definiciones;
    // Blank definitions, such as the one after a final ";", get no row and use up no line of
    // Datos: "a;;b" pairs a with the first line and b with the second.
    for (const QString &d : ObtenerValorParametro(QStringLiteral("DefinicionCampos"), Parametros).split(u';'))
        if (!d.trimmed().isEmpty()) definiciones << d;
    // Both CRLF and a lone line feed part the values. Lines beyond the last definition are
    // ignored, and definitions beyond the last line start empty.
    const QStringList lineas = Datos.isEmpty() ? QStringList() : QString(Datos).replace(kCRLF, QStringLiteral("\n")).split(u'\n');

    auto visor = NuevoVisor("VisorAgregarDatos", int(definiciones.size()) + 1);
    visor->SetCaption(ObtenerValorParametro(QStringLiteral("Titulo"), Parametros));
    visor->Opciones() = ObtenerValorParametro(QStringLiteral("Opciones"), Parametros);
    for (int i = 0; i < definiciones.size(); ++i) {
        const QString &definicion = definiciones[i];
        const QString nombre = ObtenerElemento(0, definicion, QStringLiteral(","));
        const QString tipo = ObtenerElemento(1, definicion, QStringLiteral(","));
        const QString tabla = ObtenerElemento(4, definicion, QStringLiteral(","));
        const QString opcionesFijas = ObtenerElemento(5, definicion, QStringLiteral(","));
        const QString opcionesBusqueda = ObtenerElemento(6, definicion, QStringLiteral(","));
        const QString valor = i < lineas.size() ? lineas[i] : QString();
        QString mostrado;
        if (tipo == QLatin1String("ftDateTime") && ContieneHora(nombre))
            mostrado = TextoHora(StrToFloatDef(valor, StrToFloatDef(valor, 0, PuntoDecimalFormatSettings())));
        else
            mostrado = SaltosA(valor, QStringLiteral(" "));
        visor->StringGrid()->SetCells(0, i + 1, nombre);
        visor->StringGrid()->SetCells(1, i + 1, mostrado);
        if (tipo == QLatin1String("ftMemo")) visor->ListaCamposMemo() += LineaMemo(nombre, valor);
        // Two kinds of entry share this list. A field Codigo on table CLIENTES adds
        // "CLIENTES>Codigo>>" plus its search options; fixed options add
        // "?Codigo>Codigo>options>CLIENTES", told apart by the leading "?".
        if (!tabla.isEmpty()) visor->ListaTablasConexion() << tabla + u'>' + nombre + QStringLiteral(">>") + opcionesBusqueda;
        if (!opcionesFijas.isEmpty())
            visor->ListaTablasConexion() << u'?' + nombre + u'>' + nombre + u'>' + opcionesFijas + u'>' + tabla;
    }

    QString resultado;
    if (visor->ShowModal() == TModalResult::mrOk)
        for (int fila = 1; fila < visor->StringGrid()->RowCount(); ++fila)
            resultado += visor->StringGrid()->Cells(0, fila) + u'=' + visor->StringGrid()->Cells(1, fila) + kCRLF;
    return resultado;
}
