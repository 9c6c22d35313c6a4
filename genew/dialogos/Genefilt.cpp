// The record filter dialog: the conditions added from the field list, the named filters of
// FILTRO, and the filter applied to the form's dataset once it is known to be one condition.
#include "genew/dialogos/Genefilt.h"
#include "genew/dialogos/TiposCampo.h"

#include "ui_Genefilt.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMHelpers.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiNombres.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"

#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

// Lets the user write, store and apply a filter for one dataset. FiltrarRegistros drives it all:
// it narrows the stored filters to those of the table, fills the boxes, shows the dialog and,
// after OK, tests the text and applies it. The buttons and menu entries only change the text in
// MemoFiltros or the rows of Filtro, so the dataset is untouched until the dialog has closed.
// Stored filters are found by table name and description, with m_nombreTabla fixed at the start of
// each run. The field box and m_listaTiposCampo run in parallel and must keep the same order.
TfGENEFILT *fGENEFILT = nullptr;

namespace {

// Shown both when the text is not one condition and when the dataset refuses it.
const QString kListaIncorrecta = QStringLiteral("¡La lista de filtros es incorrecta! Inténtelo de nuevo.");

// The filter applied to the dataset, or filtering off for an empty text.
void AplicarFiltro(TDataSet *Tabla, const QString &Texto)
{
    // A TKRMTable takes the user's filter through its own property, the same one FiltrarRegistros
    // reads when the dialog opens again. The test must come first, as such a table is a TDataSet
    // too.
    if (auto *t = qobject_cast<TKRMTable *>(Tabla)) {
        t->SetFiltroUsuario(Texto);
        t->SetFiltered(!Texto.isEmpty());
    } else {
        Tabla->SetFilter(Texto);
        Tabla->SetFiltered(!Texto.isEmpty());
    }
}

} // namespace

// Walks the text once, stepping over quoted literals and bracketed names, and refuses an unclosed
// literal, a semicolon, a comment opening or unbalanced parentheses. What lies outside the
// literals is then searched for statement words. An empty text passes.
bool EsCondicionFiltroUnica(const QString &Condicion)
{
    // The word boundaries make only whole words count: a field called UPDATED passes, while a bare
    // field called USE is refused unless it is written in brackets.
    static const QRegularExpression sentencia(
        QStringLiteral("\\b(DELETE|INSERT|UPDATE|DROP|EXEC|EXECUTE|CREATE|ALTER|TRUNCATE|MERGE|GRANT|REVOKE|DECLARE|SHUTDOWN|"
                       "BACKUP|RESTORE|USE|GO)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QString fuera; // the text outside quoted literals and bracketed names
    int nivel = 0;
    for (qsizetype i = 0; i < Condicion.size(); ++i) {
        const QChar c = Condicion[i];
        if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar cierre = c == u'[' ? u']' : c;
            qsizetype j = i + 1;
            for (;; ++j) {
                if (j >= Condicion.size()) return false;
                if (Condicion[j] != cierre) continue;
                // A doubled quote stands for one quote inside the literal: in 'O''Brien' the pair
                // is stepped over and the literal ends at the last quote.
                if (cierre != u']' && j + 1 < Condicion.size() && Condicion[j + 1] == cierre) {
                    ++j;
                    continue;
                }
                break;
            }
            // The space keeps the neighbours apart: without it, A'x'DROP would be collected as
            // ADROP and the word missed. The literal's own text is left out, so a value such as
            // 'drop' is no reason to refuse.
            fuera += u' ';
            // Leaves i on the closing character; the loop's own step moves past it.
            i = j;
            continue;
        }
        if (c == u';') return false;
        // Two minus signs in a row are refused even in arithmetic, such as 5--3; with a space
        // between them they pass.
        if ((c == u'-' || c == u'/') && i + 1 < Condicion.size()
            && (Condicion[i + 1] == (c == u'-' ? u'-' : u'*')))
            return false;
        if (c == u'(') ++nivel;
        // Checked at each step, since equal totals are not enough: "A=1) OR (B=2" has one of each
        // but drops to -1 at the first parenthesis.
        if (c == u')' && --nivel < 0) return false;
        fuera += c;
    }
    return nivel == 0 && !sentencia.match(fuera).hasMatch();
}

TfGENEFILT::TfGENEFILT(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEFILT)
{
    ui->setupUi(this);
    EditDescripcionFiltro = ui->EditDescripcionFiltro;
    ListaCampos = ui->ListaCampos;
    Operador = ui->Operador;
    Valor = ui->Valor;
    pb_Agregar = ui->pb_Agregar;
    MemoFiltros = ui->MemoFiltros;
    pbAplicar = ui->pbAplicar;
    pbCancelar = ui->pbCancelar;
    pbRestablecer = ui->pbRestablecer;
    MainMenu1 = ui->MainMenu1;
    Guardar = ui->Guardar;
    GuardarComo = ui->GuardarComo;
    Eliminar = ui->Eliminar;
    Salir = ui->Salir;
    Operador->SetItems({QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<="),
                        QStringLiteral("<>")});
    Operador->SetItemIndex(0);

    // Owned by the form, like the data source below, and opened only in FiltrarRegistros.
    Filtro = new TKRMTable(this);
    Filtro->setObjectName(QStringLiteral("Filtro"));
    Filtro->SetTableName(QStringLiteral("dbo.FILTRO"));
    DSFiltro = new TKRMDataSource(this);
    DSFiltro->setObjectName(QStringLiteral("DSFiltro"));
    DSFiltro->SetDataSet(Filtro);

    connect(pb_Agregar, &QPushButton::clicked, this, [this] { pb_AgregarClick(pb_Agregar); });
    // Applying only closes the dialog; FiltrarRegistros does the work once ShowModal returns.
    connect(pbAplicar, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrOk); });
    connect(pbCancelar, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });
    connect(pbRestablecer, &QPushButton::clicked, this, [this] { pbRestablecerClick(pbRestablecer); });
    EditDescripcionFiltro->SetListSource(DSFiltro);
    // Key and shown text are the same field, so a description can be set as the key value
    // directly, as CargarDescripciones does.
    EditDescripcionFiltro->SetKeyField(QStringLiteral("Descripcion"));
    EditDescripcionFiltro->SetListField(QStringLiteral("Descripcion"));
    EditDescripcionFiltro->OnClick = [this](QObject *s) { EditDescripcionFiltroClick(s); };
    connect(Guardar, &QAction::triggered, this, [this] { GuardarClick(Guardar); });
    connect(GuardarComo, &QAction::triggered, this, [this] { GuardarComoClick(GuardarComo); });
    connect(Eliminar, &QAction::triggered, this, [this] { EliminarClick(Eliminar); });
    connect(Salir, &QAction::triggered, this, [this] { SalirClick(Salir); });
    SetKeyPreview(true);
    OnShow = [this](QObject *s) { FormShow(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    Create();
    if (fGENEINIC) fGENEINIC->ConfigurarForm(this);
}

TfGENEFILT::~TfGENEFILT()
{
    // Another dialog may have taken the pointer since, and it must then stay.
    if (fGENEFILT == this) fGENEFILT = nullptr;
    delete ui;
}

// Returns without showing anything if there is no dataset or the table of stored filters cannot be
// opened. Cancelling leaves the dataset's filter and position as they were.
void TfGENEFILT::FiltrarRegistros(TDataSet *Tabla)
{
    if (!Tabla) return;
    // 1.
    auto *tabla = qobject_cast<TKRMTable *>(Tabla);
    // This name is the key under which filters are stored and found, so the same table must give
    // the same one each time.
    m_nombreTabla = tabla ? TModuloDatos::NombreTablaOriginal(tabla->TableName()) : Tabla->objectName().toUpper();
    // 2, 3.
    if (!fGENEINIC || !fGENEINIC->AperturaTablaOK(Filtro)) return;
    // Equal lower and upper bounds leave just this table's rows. It must come before First and the
    // Eof tests, which then mean "this table's first filter" and "it has none".
    Filtro->SetRange({TVarRec(m_nombreTabla)}, {TVarRec(m_nombreTabla)});
    Filtro->First();
    CargarDescripciones(Filtro->Eof() ? QString() : Filtro->FieldByName(QStringLiteral("Descripcion"))->AsString());
    // 4.
    QString texto = tabla ? tabla->FiltroUsuario() : Tabla->Filter();
    // A filter already in force comes first; the first stored one is offered only when there is
    // none.
    if (texto.isEmpty() && !Filtro->Eof()) texto = Filtro->FieldByName(QStringLiteral("Filtro"))->AsString();
    MemoFiltros->setPlainText(texto);
    // 5.
    QStringList campos;
    // Filled together with campos, one type for each name, because pb_AgregarClick looks up the
    // type by the index chosen in the box. A field skipped here must be missing from both.
    m_listaTiposCampo.clear();
    for (const TField *f : Tabla->Fields()) {
        if (EsCampoMemo(f) || f->Calculated() || (ModuloDatos && ModuloDatos->EsCampoNoVisibleUsuarioActual(f->FieldName()))) continue;
        campos << f->FieldName();
        m_listaTiposCampo << ObtenerNombreTipoCampo(f->DataType());
    }
    ListaCampos->SetItems(campos);
    // 6.
    const QString titulo = ModuloDatos ? ModuloDatos->GetMsgIdioma(QStringLiteral("Filtrar Registros de la Tabla"))
                                       : QStringLiteral("Filtrar Registros de la Tabla");
    setWindowTitle(titulo + u' ' + m_nombreTabla);
    ListaCampos->SetItemIndex(campos.isEmpty() ? -1 : 0);
    Valor->clear();
    SetActiveControl(ListaCampos);
    // 7.
    if (ShowModal() == TModalResult::mrOk) {
        QString filtro = MemoFiltros->toPlainText();
        // A text of blanks alone counts as no filter and switches filtering off.
        if (filtro.trimmed().isEmpty()) filtro.clear();
        try {
            // Throws so that a refused text takes the same path as one the dataset rejects: the
            // message, then no filter.
            if (!filtro.isEmpty() && !EsCondicionFiltroUnica(filtro)) throw std::runtime_error("filtro");
            AplicarFiltro(Tabla, filtro);
        } catch (const std::exception &) {
            MensajeSegunSilencio(kListaIncorrecta);
            try {
                // After a failure the dataset ends up unfiltered, not with its earlier filter. If
                // even the empty text is refused, filtering is at least switched off.
                AplicarFiltro(Tabla, QString());
            } catch (const std::exception &) {
                Tabla->SetFiltered(false);
            }
        }
        // Done after OK whether or not the filter was accepted, as the set of rows may have
        // changed.
        if (Tabla->Active()) Tabla->First();
    }
    // 8.
    m_listaTiposCampo.clear();
}

void TfGENEFILT::FormShow(QObject *)
{
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
}

void TfGENEFILT::FormClose(QObject *, TCloseAction &)
{
    // Nothing after ShowModal reads Filtro, so it can close here; the next FiltrarRegistros opens
    // it again.
    Filtro->Close();
}

void TfGENEFILT::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

// Turns field, operator and value into one parenthesised condition on a line of its own, joined to
// the line before by AND. An empty value or no chosen field adds nothing.
void TfGENEFILT::pb_AgregarClick(QObject *)
{
    // 1, 2.
    if (MemoFiltros->toPlainText() == QLatin1String("\n") || MemoFiltros->toPlainText() == QLatin1String("\r\n"))
        MemoFiltros->clear();
    QString valor = Valor->text();
    if (valor.isEmpty()) return;
    const int i = ListaCampos->ItemIndex();
    if (i < 0 || i >= m_listaTiposCampo.size()) return;
    const QString campo = ListaCampos->Text();
    // 3.
    const QString tipo = m_listaTiposCampo[i];
    if (tipo == QLatin1String("ftFloat")) {
        // A decimal comma becomes a point: "12,5" turns into "12.5".
        const qsizetype coma = valor.indexOf(u',');
        if (coma >= 0) valor[coma] = u'.';
    } else if (tipo == QLatin1String("ftDateTime")) {
        // Converts the typed date to a number and back to text, then keeps what precedes the first
        // space, which drops the time.
        const auto fechaSQL = [](const QString &texto) {
            return ConvertirVariantEnTexto(Variant::fromDateTime(ConvertirTextoEnRealSimple(texto)),
                                           QStringLiteral("Desentrecomillar"))
                .section(u' ', 0, 0);
        };
        // A field whose name contains "Hora", in that exact case, holds a time: the typed text is
        // kept and 30/12/1899, day zero of TDateTime, goes before it. Other date fields keep just
        // their date.
        valor = campo.contains(QLatin1String("Hora")) ? fechaSQL(QStringLiteral("30/12/1899")) + u' ' + valor : fechaSQL(valor);
    }
    Valor->setText(valor);
    // 4, 5.
    QStringList lineas = MemoFiltros->toPlainText().split(u'\n');
    // Splitting an empty text gives one empty line, not none; left in, it would receive an AND
    // with nothing before it.
    if (lineas.size() == 1 && lineas.first().isEmpty()) lineas.clear();
    // The AND goes at the end of the previous line: "(Saldo > 5)" becomes "(Saldo > 5) AND" and
    // the new condition follows below.
    if (!lineas.isEmpty()) lineas.last() += QStringLiteral(" AND");
    lineas << u'(' + campo + u' ' + Operador->Text() + u' ' + Entrecomillar(valor) + u')';
    MemoFiltros->setPlainText(lineas.join(u'\n'));
}

// Closes with OK, not Cancel: the emptied text is what makes FiltrarRegistros switch the filter
// off.
void TfGENEFILT::pbRestablecerClick(QObject *)
{
    MemoFiltros->clear();
    SetModalResult(TModalResult::mrOk);
}

// Moves Filtro to the chosen row as well as showing it, so a following CargarFiltroActual or
// Eliminar works on that row. An empty choice blanks the box and leaves the row alone.
void TfGENEFILT::CargarDescripciones(const QString &Elegida)
{
    // The box lists FILTRO's rows in range by itself; it shows the chosen one, made current.
    if (Filtro->Active() && !Elegida.isEmpty()) Filtro->FindKey({Variant(m_nombreTabla), Variant(Elegida)});
    EditDescripcionFiltro->SetKeyValue(Elegida.isEmpty() ? QVariant() : QVariant(Elegida));
}

void TfGENEFILT::CargarFiltroActual()
{
    // A closed table or one with no row left gives an empty text, so a deleted filter does not
    // linger on screen.
    MemoFiltros->setPlainText(Filtro->Active() && !Filtro->Eof() ? Filtro->FieldByName(QStringLiteral("Filtro"))->AsString()
                                                                   : QString());
}

void TfGENEFILT::EditDescripcionFiltroClick(QObject *)
{
    const QString descripcion = EditDescripcionFiltro->Text();
    if (descripcion.isEmpty() || !Filtro->Active()) return;
    // The text is replaced only when the row is found; otherwise what the user wrote stays.
    if (Filtro->FindKey({Variant(m_nombreTabla), Variant(descripcion)})) CargarFiltroActual();
}

void TfGENEFILT::GuardarClick(QObject *Sender)
{
    // FindKey does two jobs: it tells whether the name is already stored and makes that row the
    // one Edit changes. A name not found, or none at all, goes on to GuardarComoClick.
    if (EditDescripcionFiltro->Text().isEmpty() || !Filtro->Active()
        || !Filtro->FindKey({Variant(m_nombreTabla), Variant(EditDescripcionFiltro->Text())})) {
        GuardarComoClick(Sender);
        return;
    }
    try {
        Filtro->Edit();
        Filtro->FieldByName(QStringLiteral("Filtro"))->SetAsString(MemoFiltros->toPlainText());
        Filtro->Post();
    } catch (const std::exception &) {
        // Leaves the edit state, so that the table can be moved and used again after the failure.
        Filtro->Cancel();
        MensajeSegunSilencio(QStringLiteral("¡El registro está siendo utilizado por otro usuario!"));
    }
}

void TfGENEFILT::GuardarComoClick(QObject *)
{
    QString descripcion;
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Descripción del Filtro: "), descripcion);
    // An empty answer stores nothing.
    if (descripcion.isEmpty() || !Filtro->Active()) return;
    try {
        Filtro->Append();
        // Puts the new row within the range of this table; the description completes the key by
        // which it is found again.
        Filtro->FieldByName(QStringLiteral("NombreTabla"))->SetAsString(m_nombreTabla);
        Filtro->FieldByName(QStringLiteral("Descripcion"))->SetAsString(descripcion);
        Filtro->FieldByName(QStringLiteral("Filtro"))->SetAsString(MemoFiltros->toPlainText());
        Filtro->Post();
    } catch (const std::exception &) {
        Filtro->Cancel();
        MensajeSegunSilencio(QStringLiteral("¡Imposible grabar el registro!"));
        return;
    }
    // Runs only after a successful Post: selects the new row, then shows the text as stored.
    CargarDescripciones(descripcion);
    CargarFiltroActual();
}

void TfGENEFILT::EliminarClick(QObject *)
{
    try {
        if (!Filtro->Active() || Filtro->Eof()) return;
        // Deletes the row Filtro stands on, then moves to the first one left and shows it; with
        // none left, both the box and the text become empty.
        Filtro->Delete();
        Filtro->First();
        CargarDescripciones(Filtro->Eof() ? QString() : Filtro->FieldByName(QStringLiteral("Descripcion"))->AsString());
        CargarFiltroActual();
    } catch (const std::exception &) {
        // the row stays
    }
}

void TfGENEFILT::SalirClick(QObject *)
{
    // Same result as the cancel button: the dataset is left alone, while filters already stored or
    // deleted stay so.
    SetModalResult(TModalResult::mrCancel);
}
