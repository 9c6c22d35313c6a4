// TfGENECINF: making the designer, its seven lists (adding, deleting, moving, titles, ordering
// direction) and its format page (the column grid, the ruler and the auto-adjustment).
#include "genew/dialogos/Genecinf.h"
#include "genew/dialogos/GenecinfTextos.h"

#include "ui_Genecinf.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/GestionExcepcionesDialogo.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <functional>

TfGENECINF *fGENECINF = nullptr;

using namespace genecinf;

namespace {






QString Elegir(const char *Parametros, const QStringList &Items)
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.SeleccionOpciones"));
    return fGENEINIC->SeleccionOpciones(QString::fromUtf8(Parametros), Items.join(CRLF()));
}

void Anadir(TListBox *Lista, const QString &Entrada)
{
    if (!Lista->Items().contains(Entrada)) Lista->addItem(Entrada);
}

} // namespace

TfGENECINF::TfGENECINF(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfGENECINF)
{
    ui->setupUi(this);
    edNombreInforme = ui->edNombreInforme;
    PageControl1 = ui->PageControl1;
    WebBrowser1 = ui->WebBrowser1;
    FormatoColumnar = ui->FormatoColumnar;
    FormatoFicha = ui->FormatoFicha;
    NumeroColumnasFicha = ui->NumeroColumnasFicha;
    NumeroLineasMemoFicha = ui->NumeroLineasMemoFicha;
    OrientacionApaisada = ui->OrientacionApaisada;
    SepararPorPaginas = ui->SepararPorPaginas;
    PanelFormatoColumnas = ui->PanelFormatoColumnas;
    PaintBox1 = ui->PaintBox1;
    SGFormatoColumnas = ui->SGFormatoColumnas;
    pbAutoajuste = ui->pbAutoajuste;
    MemoSentenciaSQL = new QPlainTextEdit(this);
    MemoSentenciaSQL->setObjectName(QStringLiteral("MemoSentenciaSQL"));
    MemoSentenciaSQL->setVisible(false);

    Filtro = new TKRMTable(this);
    Filtro->setObjectName(QStringLiteral("Filtro"));
    Filtro->SetDatabaseName(QStringLiteral("KRMPDX"));
    Filtro->SetTableName(QStringLiteral("FILTRO"));

    // The tool bar.
    const auto boton = [this](const char *nombre, const QString &texto, void (TfGENECINF::*clic)(QObject *)) {
        auto *b = new TSpeedButton(ui->PanelBotones);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(texto);
        b->SetHint(texto);
        ui->LayoutBotones->addWidget(b);
        b->OnClick = [this, b, clic](QObject *s) { ConGestionExcepciones(b, [&] { (this->*clic)(s); }); };
        return b;
    };
    pbBuscar = boton("pbBuscar", QStringLiteral("Buscar un Informe Existente"), &TfGENECINF::pbBuscarClick);
    pbNuevo = boton("pbNuevo", QStringLiteral("Nuevo"), &TfGENECINF::pbNuevoClick);
    pbGuardar = boton("pbGuardar", QStringLiteral("Guardar"), &TfGENECINF::pbGuardarClick);
    pbGuardar2_Como = boton("pbGuardar2_Como", QStringLiteral("Guardar como..."), &TfGENECINF::pbGuardar2_ComoClick);
    pbEliminar = boton("pbEliminar", QStringLiteral("Eliminar"), &TfGENECINF::pbEliminarClick);
    pbValidar_Informe = boton("pbValidar_Informe", QStringLiteral("Validar Informe"), &TfGENECINF::pbValidar_InformeClick);
    pbImprimir = boton("pbImprimir", QStringLiteral("Imprimir el Informe Actual"), &TfGENECINF::pbImprimirClick);
    pbUsuarios_RestringirAUsuarios = boton("pbUsuarios_RestringirAUsuarios",
                                           QStringLiteral("Restringir el Acceso al Informe a determinados Usuarios"),
                                           &TfGENECINF::pbUsuarios_RestringirAUsuariosClick);
    pbConfigurar_PersonalizarMenu = boton("pbConfigurar_PersonalizarMenu",
                                          QStringLiteral("Personalizar el Informe en un Menú de Aplicación"),
                                          &TfGENECINF::pbConfigurar_PersonalizarMenuClick);
    pbCopiar_Configuracion =
        boton("pbCopiar_Configuracion",
              QStringLiteral("Copiar la configuración de Usuarios y Aplicaciones de este informe a otros informes"),
              &TfGENECINF::pbCopiar_ConfiguracionClick);
    pbCopiar2_AOtrasEmpresas = boton("pbCopiar2_AOtrasEmpresas", QStringLiteral("Copiar todos los Informes a otras Empresas"),
                                     &TfGENECINF::pbCopiar2_AOtrasEmpresasClick);
    pbExportar = boton("pbExportar", QStringLiteral("Exportar los datos a un fichero de texto (ASCII)"), &TfGENECINF::pbExportarClick);
    pbImportar = boton("pbImportar", QStringLiteral("Importar los datos desde un fichero de texto (ASCII)"),
                       &TfGENECINF::pbImportarClick);
    pbMaximizar = boton("pbMaximizar", QStringLiteral("Ajustar el área visible a la pantalla"), nullptr);
    pbMaximizar->OnClick = [this](QObject *) {
        ConGestionExcepciones(this, [&] { NucleoRequerido("TfGENEINIC.SetFormDimensionStd").SetFormDimensionStd(this, QStringLiteral("Fit")); });
    };
    pbSalir = boton("pbSalir", QStringLiteral("&Salir"), &TfGENECINF::pbSalirClick);
    for (TSpeedButton *b : ui->PanelBotones->findChildren<TSpeedButton *>()) b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ui->LayoutBotones->addStretch(1);

    // The seven lists, each with its header and its four buttons.
    struct DefLista
    {
        const char *nombre, *titulo, *nota;
        TListBox **lista;
    };
    const DefLista listas[] = {{"LBTablas", "Tablas", "(FROM)", &LBTablas},
                               {"LBColumnas", "Columnas", "(SELECT)", &LBColumnas},
                               {"LBRestricciones", "Restricciones", "(WHERE)", &LBRestricciones},
                               {"LBOrdenacion", "Ordenación", "(ORDER BY)", &LBOrdenacion},
                               {"LBVinculos", "Vínculos", "(JOIN..ON)", &LBVinculos},
                               {"LBGrupos", "Grupos", "(Datos Cabecera)", &LBGrupos},
                               {"LBSumatorios", "Sumatorios", "", &LBSumatorios}};
    int n = 0;
    for (const DefLista &d : listas) {
        auto *caja = new QWidget(ui->TabConfiguracion);
        auto *v = new QVBoxLayout(caja);
        v->setContentsMargins(1, 1, 1, 1);
        auto *cabecera = new QHBoxLayout();
        auto *titulo = new QLabel(QStringLiteral("<b>%1</b> <font color=\"gray\">%2</font>")
                                      .arg(QString::fromUtf8(d.titulo), QString::fromUtf8(d.nota)),
                                  caja);
        cabecera->addWidget(titulo, 1);
        auto *lista = new TListBox(caja);
        lista->setObjectName(QString::fromLatin1(d.nombre));
        *d.lista = lista;
        const std::pair<const char *, const char *> acciones[] = {
            {"pbAgregar_", "+"}, {"pbEliminar_", "-"}, {"pbSubir_", "\u2191"}, {"pbBajar_", "\u2193"}};
        for (const auto &[prefijo, texto] : acciones) {
            auto *b = new TSpeedButton(caja);
            b->setObjectName(QString::fromLatin1(prefijo) + QString::fromLatin1(d.nombre));
            b->setText(QString::fromUtf8(texto));
            cabecera->addWidget(b);
            const QString accion = QString::fromLatin1(prefijo);
            b->OnClick = [this, lista, accion, b](QObject *) {
                ConGestionExcepciones(b, [&] {
                    if (accion == QLatin1String("pbAgregar_"))
                        AgregarElemento(lista);
                    else if (accion == QLatin1String("pbEliminar_"))
                        EliminarElemento(lista);
                    else
                        MoverElemento(lista, accion == QLatin1String("pbSubir_") ? -1 : 1);
                });
            };
        }
        v->addLayout(cabecera);
        v->addWidget(lista);
        ui->RejillaListas->addWidget(caja, n < 4 ? 0 : 1, n < 4 ? n : n - 4);
        lista->installEventFilter(this);
        ++n;
    }
    // The popup menu of every list: its items act on the list that has the focus.
    PopMenuLB = new TPopupMenu(this);
    PopMenuLB->setObjectName(QStringLiteral("PopMenuLB"));
    const auto entrada = [this](const char *nombre, const char *titulo, std::function<void(TListBox *)> accion) {
        auto *m = new TMenuItem(this);
        m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(QString::fromUtf8(titulo));
        m->OnClick = [this, accion](QObject *) {
            ConGestionExcepciones(this, [&] {
                if (TListBox *lista = ListaConFoco()) accion(lista);
            });
        };
        PopMenuLB->Items()->Add(m);
    };
    entrada("SubirElemento1", "Subir el elemento seleccionado de la lista",
            [this](TListBox *l) { MoverElemento(l, -1); });
    entrada("BajarElemento1", "Bajar el elemento seleccionado de la lista",
            [this](TListBox *l) { MoverElemento(l, 1); });
    entrada("AgregarElemento1", "Agregar un elemento a la lista", [this](TListBox *l) { AgregarElemento(l); });
    entrada("EliminarElemento1", "Eliminar el elemento seleccionado de la lista",
            [this](TListBox *l) { EliminarElemento(l); });
    for (TListBox *lista : {LBTablas, LBColumnas, LBRestricciones, LBOrdenacion, LBVinculos, LBGrupos, LBSumatorios}) {
        lista->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(lista, &QWidget::customContextMenuRequested, this, [this, lista](const QPoint &p) {
            const QPoint punto = lista->mapToGlobal(p);
            PopMenuLB->SetPopupComponent(lista);
            PopMenuLB->Popup(punto.x(), punto.y());
        });
    }

    LBColumnas->OnDblClick = [this](QObject *) { ConGestionExcepciones(this, [&] { EditarTituloColumna(); }); };
    LBOrdenacion->OnDblClick = [this](QObject *) { ConGestionExcepciones(this, [&] { LBOrdenacionDblClick(); }); };

    // The format page.
    SGFormatoColumnas->SetRowCount(3);
    SGFormatoColumnas->SetColCount(0);
    SGFormatoColumnas->horizontalHeader()->setVisible(false);
    SGFormatoColumnas->verticalHeader()->setVisible(false);
    SGFormatoColumnas->horizontalHeader()->setSectionsMovable(true);
    SGFormatoColumnas->viewport()->installEventFilter(this);
    connect(SGFormatoColumnas->horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int, int, int) {
        // The column list follows the grid's new order.
        QStringList columnas;
        QHeaderView *h = SGFormatoColumnas->horizontalHeader();
        for (int i = 0; i < SGFormatoColumnas->ColCount(); ++i) columnas << SGFormatoColumnas->Cells(h->logicalIndex(i), 1);
        LBColumnas->SetItems(columnas);
        ActualizarSentencia(QStringLiteral("Forzado"));
    });
    PaintBox1->installEventFilter(this);
    const auto formato = [this](bool) { PanelFormatoColumnas->setVisible(FormatoColumnar->isChecked()); };
    connect(FormatoColumnar, &QRadioButton::toggled, this, formato);
    connect(OrientacionApaisada, &QCheckBox::toggled, this, [this](bool) { PaintBox1->update(); });
    pbAutoajuste->OnClick = [this](QObject *) { ConGestionExcepciones(this, [&] { AutoajusteClick(); }); };

    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *) {
        if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
    };
    OnClose = [](QObject *, TCloseAction &Action) { Action = TCloseAction::caFree; };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    Create();
}

TfGENECINF::~TfGENECINF()
{
    if (fGENECINF == this) fGENECINF = nullptr;
    delete ui;
}

QList<TListBox *> TfGENECINF::Listas() const
{
    return {LBTablas, LBColumnas, LBRestricciones, LBOrdenacion, LBVinculos, LBGrupos, LBSumatorios};
}

void TfGENECINF::FormCreate(QObject *)
{
    fGENECINF = this;
    // 1.
    if (fGENEINIC) {
        PixelesPorMilimetro = fGENEINIC->ScaleValue(3);
        fGENEINIC->SetFormDimensionStd(this, QString());
        fGENEINIC->ConfigurarForm(this);
        fGENEINIC->AbrirTablasForm(this);
    }
    if (Filtro->Active()) Filtro->Close();
    PageControl1->setCurrentIndex(0);
    // 2.
    const bool configurador = ModuloDatos && ModuloDatos->EsUsuarioConfigurador(CodigoUsuarioActual, QStringLiteral("Silencio"));
    pbUsuarios_RestringirAUsuarios->setEnabled(configurador);
    pbConfigurar_PersonalizarMenu->setEnabled(configurador);
    // 3.
    LimpiarInforme();
    const QString primero = fGENEINIC ? PrimerInforme() : QString();
    if (!primero.isEmpty()) CargarInforme(primero);
}

QString TfGENECINF::PrimerInforme() const
{
    return TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT MIN(Descripcion) FROM FILTRO   WHERE NombreTabla = ")
                                                  + Entrecomillar(QStringLiteral("GeneradorInformes")),
                                              QStringLiteral("Database"), QStringLiteral("Silenciosa"))
        .trimmed();
}

bool TfGENECINF::eventFilter(QObject *Watched, QEvent *Event)
{
    // Events may come while the window is still being made.
    if (!SGFormatoColumnas || !PaintBox1 || !LBSumatorios) return TForm::eventFilter(Watched, Event);
    if (Watched == PaintBox1 && Event->type() == QEvent::Paint) {
        DibujarReglaColumnas(static_cast<QPaintEvent *>(Event));
        return true;
    }
    if (Watched == SGFormatoColumnas->viewport() && Event->type() == QEvent::MouseButtonRelease) SGFormatoColumnasMouseUp();
    if (auto *lista = qobject_cast<TListBox *>(Watched);
        lista && (Event->type() == QEvent::KeyRelease || Event->type() == QEvent::MouseButtonRelease))
        ActualizarSentencia(QString());
    return TForm::eventFilter(Watched, Event);
}

// ---- The type of a field -------------------------------------------------------------------

QString TfGENECINF::CamposTablas(bool ConTipo) const
{
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.GetCamposTablaFromArchivoCfg");
    QStringList campos;
    for (const QString &t : LBTablas->Items())
        for (const QString &c : Lineas(nucleo.GetCamposTablaFromArchivoCfg(t, ConTipo ? QStringLiteral("IncluirTipo") : QString())))
            campos << t + u'.' + c;
    return campos.join(CRLF());
}

QString TfGENECINF::TipoCampo(const QString &Campo) const
{
    for (const QString &c : Lineas(CamposTablas(true)))
        if (AntesDe(c, QStringLiteral("/")) == Campo) return TrasDe(c, QStringLiteral("/")).trimmed();
    return QString();
}

// ---- Adding --------------------------------------------------------------------------------

TListBox *TfGENECINF::ListaConFoco() const
{
    const QWidget *foco = QApplication::focusWidget();
    for (TListBox *lista : {LBTablas, LBColumnas, LBRestricciones, LBOrdenacion, LBVinculos, LBGrupos, LBSumatorios})
        if (lista && (lista == foco || lista->hasFocus())) return lista;
    return nullptr;
}

void TfGENECINF::AgregarElemento(TListBox *Lista)
{
    if (Lista == LBTablas) {
        for (const QString &t : Lineas(Elegir("Titulo=Seleccion de Tablas\r\nFormato=0,0,300,0\r\nModo=Multiple\r\nOpciones=Ordenada",
                                              Lineas(NucleoRequerido("TfGENEINIC.GetTablasFromArchivoCfg")
                                                         .GetTablasFromArchivoCfg(QStringLiteral("ExcluirTablasBDGeneral"))))))
            Anadir(LBTablas, t);
    } else if (Lista == LBColumnas) {
        QStringList items{QStringLiteral("_Expresion"), QStringLiteral("_Expresion_GrupoAnalisis")};
        items << Lineas(CamposTablas(false));
        for (const QString &c : Lineas(Elegir("Titulo=Seleccion de Campos\r\nFormato=0,0,300,0\r\nModo=Multiple\r\nOpciones=Ordenada", items))) {
            if (c == QLatin1String("_Expresion")) {
                QString expresion;
                PreguntaSegunSilencio(QStringLiteral("Introduzca la expresión: "), expresion);
                if (expresion.isEmpty()) continue;
                const QString entrada = u'(' + expresion + u')';
                if (LBColumnas->Items().contains(entrada)) continue;
                LBColumnas->addItem(entrada);
                LBColumnas->SetItemIndex(LBColumnas->count() - 1);
                EditarTituloColumna();
            } else if (c == QLatin1String("_Expresion_GrupoAnalisis")) {
                const QString tabla = Lineas(Elegir("Titulo=Seleccion de Tabla con G.Análisis\r\nFormato=0,0,300,0\r\nOpciones=Ordenada",
                                                    LBTablas->Items()))
                                          .value(0);
                if (tabla.isEmpty()) continue;
                if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.NombreCamposIndice"));
                QStringList claves;
                for (const QString &k : ModuloDatos->NombreCamposIndice(tabla, QString()).split(u';', Qt::SkipEmptyParts))
                    claves << tabla + u'.' + k;
                QString categoria;
                PreguntaSegunSilencio(QStringLiteral("Introduzca la Categoría del Grupo de Análisis: "), categoria);
                if (categoria.isEmpty()) continue;
                const QString entrada =
                    QStringLiteral("(SELECT TOP 1 GRANALIS.Descripcion FROM GRANALIS JOIN GRANTAB ON GRANTAB.NombreTabla = ")
                    + Entrecomillar(tabla) + QStringLiteral(" AND GRANTAB.ClaveTabla = ")
                    + claves.join(u'+' + Entrecomillar(QStringLiteral("|")) + u'+')
                    + QStringLiteral(" AND GRANALIS.Codigo = GRANTAB.GrupoAnalisis WHERE GRANALIS.CategoriaGrupo = ")
                    + Entrecomillar(categoria) + QStringLiteral(") AS ") + Entrecomillar(categoria);
                if (LBColumnas->Items().contains(entrada)) continue;
                LBColumnas->addItem(entrada);
                LBColumnas->SetItemIndex(LBColumnas->count() - 1);
            } else {
                Anadir(LBColumnas, c);
            }
        }
    } else if (Lista == LBRestricciones) {
        AgregarRestriccion();
    } else if (Lista == LBVinculos) {
        AgregarVinculo();
    } else if (Lista == LBOrdenacion) {
        AgregarOrdenacion();
    } else if (Lista == LBGrupos) {
        AgregarGrupos();
    } else if (Lista == LBSumatorios) {
        AgregarSumatorios();
    }
    ActualizarSentencia(QString());
}

void TfGENECINF::AgregarRestriccion()
{
    const QStringList campos = Lineas(OrdenarLineas(CamposTablas(false)));
    const QString campo = Lineas(Elegir("Titulo=Seleccion de Campo (Parte A)\r\nFormato=0,0,300,0\r\nOpciones=Ordenada", campos)).value(0);
    if (campo.isEmpty()) return;
    static const QStringList relaciones{QStringLiteral("Igual a"),          QStringLiteral("Mayor que"),
                                        QStringLiteral("Menor que"),        QStringLiteral("Mayor o igual que"),
                                        QStringLiteral("Menor o igual que"), QStringLiteral("Distinto de"),
                                        QStringLiteral("Incluido en"),       QStringLiteral("No incluido en")};
    static const QStringList operadores{QStringLiteral("="),  QStringLiteral(">"),  QStringLiteral("<"),  QStringLiteral(">="),
                                        QStringLiteral("<="), QStringLiteral("<>"), QStringLiteral("IN"), QStringLiteral("NOT IN")};
    const int r = relaciones.indexOf(Lineas(Elegir("Titulo=Seleccion de Relación\r\nFormato=0,0,300,0", relaciones)).value(0));
    if (r < 0) return;
    const QString op = operadores.at(r);
    const bool lista = op.endsWith(QStringLiteral("IN"));
    QStringList valores = lista ? QStringList{QStringLiteral("_Una constante multiple"), QStringLiteral("_Una variable multiple*")}
                                : QStringList{QStringLiteral("_Una constante"), QStringLiteral("_Una variable*")} + campos;
    const QString eleccion = Lineas(Elegir("Titulo=Seleccion de Campo (Parte B)\r\nFormato=0,0,300,0", valores)).value(0);
    if (eleccion.isEmpty()) return;
    QString valor;
    if (eleccion == QLatin1String("_Una constante")) {
        QString v;
        PreguntaSegunSilencio(QStringLiteral("Introduzca el valor de la constante: "), v);
        valor = Entrecomillar(v);
    } else if (eleccion == QLatin1String("_Una constante multiple")) {
        QString v;
        PreguntaSegunSilencio(QStringLiteral("Introduzca el valor de las constantes separadas por una coma: "), v);
        valor = u'(' + EntrecomillarLista(v) + u')';
    } else if (eleccion.startsWith(QStringLiteral("_Una variable"))) {
        QString v;
        PreguntaSegunSilencio(QStringLiteral("Introduzca el nombre de la variable: "), v);
        v.remove(u' ');
        if (lista) {
            valor = QStringLiteral("( :*") + v + QStringLiteral(" )");
        } else {
            const QString tipo = TipoCampo(campo);
            if (tipo.isEmpty())
                valor = v;
            else if (tipo == QLatin1String("ftInteger") || tipo == QLatin1String("ftSmallint")
                     || tipo == QLatin1String("ftFloat") || tipo == QLatin1String("ftBCD"))
                valor = QStringLiteral(":#") + v;
            else if (tipo == QLatin1String("ftDateTime"))
                valor = QStringLiteral(":&") + v;
            else
                valor = QStringLiteral(":$") + v;
        }
    } else {
        valor = eleccion;
    }
    LBRestricciones->addItem(campo + u' ' + op + u' ' + valor);
}

void TfGENECINF::AgregarVinculo()
{
    const QStringList campos = Lineas(OrdenarLineas(CamposTablas(false)));
    const QString campo = Lineas(Elegir("Titulo=Seleccion de Campo (Parte A)\r\nFormato=0,0,300,0\r\nOpciones=Ordenada", campos)).value(0);
    if (campo.isEmpty()) return;
    const QString eleccion =
        Lineas(Elegir("Titulo=Seleccion de Campo (Parte B)\r\nFormato=0,0,300,0", QStringList{QStringLiteral("Una constante")} + campos))
            .value(0);
    if (eleccion.isEmpty()) return;
    QString valor = eleccion;
    if (eleccion == QLatin1String("Una constante")) {
        QString v;
        PreguntaSegunSilencio(QStringLiteral("Introduzca el valor de la constante: "), v);
        valor = Entrecomillar(v);
    }
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Es un vínculo no restrictivo (LEFT JOIN)?"), QStringLiteral("NO"), respuesta);
    LBVinculos->addItem(campo + QStringLiteral(" = ") + valor
                        + (respuesta == QLatin1String("SI") ? QStringLiteral(" (No Restrictivo)") : QString()));
}

void TfGENECINF::AgregarOrdenacion()
{
    QStringList candidatos;
    for (const QString &c : LBColumnas->Items())
        candidatos << (c.contains(u'(') ? QStringLiteral("_Expresion AS ") + TrasDe(c, QStringLiteral(" AS ")) : c);
    for (const QString &e : Lineas(Elegir("Titulo=Seleccion de Ordenación\r\nFormato=0,0,300,0\r\nModo=Multiple\r\nOpciones=Ordenada",
                                          candidatos)))
        Anadir(LBOrdenacion, e);
    ActualizarSentencia(QStringLiteral("Forzado"));
}

void TfGENECINF::AgregarGrupos()
{
    QStringList candidatos;
    for (const QString &c : LBColumnas->Items()) {
        if (c.contains(u'(')) {
            candidatos << QStringLiteral("_Expresion AS ") + TrasDe(c, QStringLiteral(" AS "));
            continue;
        }
        const QString tipo = TipoCampo(AntesDe(c, QStringLiteral(" ")));
        if (tipo == QLatin1String("ftString") || tipo == QLatin1String("ftInteger") || tipo == QLatin1String("ftSmallint")
            || tipo == QLatin1String("ftDateTime"))
            candidatos << c;
    }
    for (const QString &e : Lineas(Elegir("Titulo=Seleccion de Grupos\r\nFormato=0,0,300,0\r\nModo=Multiple\r\nOpciones=Ordenada",
                                          candidatos)))
        Anadir(LBGrupos, e);
    LBColumnas->viewport()->update();
    ActualizarSentencia(QStringLiteral("Forzado"));
}

void TfGENECINF::AgregarSumatorios()
{
    QStringList candidatos;
    for (const QString &c : LBColumnas->Items()) {
        if (c.startsWith(u'(') && c.contains(QStringLiteral(" AS "))) {
            const QString e = QStringLiteral("_Expresion AS ") + TrasDe(c, QStringLiteral(" AS "));
            if (!candidatos.contains(e)) candidatos << e;
            continue;
        }
        const QString tipo = TipoCampo(AntesDe(c, QStringLiteral(" ")));
        if (tipo == QLatin1String("ftFloat") || tipo == QLatin1String("ftBCD")) candidatos << c;
    }
    for (const QString &e : Lineas(Elegir("Titulo=Seleccion de Sumatorios\r\nFormato=0,0,300,0\r\nModo=Multiple\r\nOpciones=Ordenada",
                                          candidatos)))
        Anadir(LBSumatorios, e);
}

// ---- Deleting and moving -------------------------------------------------------------------

void TfGENECINF::EliminarElemento(TListBox *Lista)
{
    const int i = Lista->ItemIndex();
    if (i < 0 || i >= Lista->count()) return;
    const QString entrada = Lista->item(i)->text();
    const auto quitar = [](TListBox *l, const std::function<bool(const QString &)> &cumple) {
        QStringList quedan;
        for (const QString &e : l->Items())
            if (!cumple(e)) quedan << e;
        if (quedan.size() != l->count()) l->SetItems(quedan);
    };
    if (Lista == LBTablas) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("Esta acción eliminará todas las referencias del informe a la tabla ") + entrada
                                      + QStringLiteral(". ") + QStringLiteral("¿Está seguro de continuar?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta == QLatin1String("NO")) return;
        const auto deTabla = [&](const QString &e) { return AntesDe(e, QStringLiteral(".")) == entrada; };
        for (TListBox *l : {LBColumnas, LBOrdenacion, LBGrupos, LBSumatorios}) quitar(l, deTabla);
        const QString referencia = u' ' + entrada + u'.';
        for (TListBox *l : {LBRestricciones, LBVinculos})
            quitar(l, [&](const QString &e) { return deTabla(e) || e.contains(referencia); });
    } else if (Lista == LBColumnas) {
        const QString campo = AntesDe(entrada, QStringLiteral(" "));
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("Esta acción eliminará todas las referencias del informe a la columna ") + campo
                                      + QStringLiteral(". ") + QStringLiteral("¿Está seguro de continuar?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta == QLatin1String("NO")) return;
        for (TListBox *l : {LBOrdenacion, LBGrupos, LBSumatorios})
            quitar(l, [&](const QString &e) { return AntesDe(e, QStringLiteral(" ")) == campo; });
    }
    const int actual = Lista->Items().indexOf(entrada);
    if (actual >= 0) delete Lista->takeItem(actual);
    Lista->SetItemIndex(Lista->count() == 0 ? -1 : qMax(0, actual - 1));
    if (Lista == LBGrupos) LBColumnas->viewport()->update();
    ActualizarSentencia(QStringLiteral("Forzado"));
}

void TfGENECINF::MoverElemento(TListBox *Lista, int Desplazamiento)
{
    const int i = Lista->ItemIndex();
    const int j = i + Desplazamiento;
    if (i < 0 || j < 0 || j >= Lista->count()) return;
    QStringList items = Lista->Items();
    items.swapItemsAt(i, j);
    Lista->SetItems(items);
    Lista->SetItemIndex(j);
    ActualizarSentencia(QString());
}

void TfGENECINF::LBOrdenacionDblClick()
{
    QListWidgetItem *item = LBOrdenacion->currentItem();
    if (!item) return;
    QString t = item->text();
    if (const int i = t.indexOf(QStringLiteral(" DESC")); i >= 0)
        t.remove(i, 5);
    else
        t += QStringLiteral(" DESC");
    item->setText(t);
    ActualizarSentencia(QString());
}

// ---- Titles --------------------------------------------------------------------------------

void TfGENECINF::EditarTituloColumna()
{
    QListWidgetItem *item = LBColumnas->currentItem();
    if (!item) return;
    const QString entrada = item->text();
    // 1.
    const QString base = AntesDe(entrada, QStringLiteral(" AS "));
    const bool expresion = entrada.contains(u'(');
    const QString campo = TrasDe(base, QStringLiteral("."));
    const QString presente = entrada.contains(QStringLiteral(" AS ")) ? TrasDe(entrada, QStringLiteral(" AS ")).remove(u'\'') : QString();
    // 2.
    QString etiqueta, titulo;
    if (presente.isEmpty()) {
        etiqueta = expresion ? QStringLiteral("Expresion") : campo;
        titulo = AbreviarNombre(etiqueta, 1);
    } else {
        etiqueta = TrasDe(base, QStringLiteral("."));
        titulo = presente;
    }
    // 3.
    PreguntaSegunSilencio(QStringLiteral("Introduzca el Título para la columna ") + etiqueta, titulo);
    // 4, 5.
    QString nueva;
    if (expresion) {
        nueva = base + QStringLiteral(" AS ") + Entrecomillar(titulo);
    } else {
        nueva = base;
        if (!titulo.isEmpty() && titulo != AbreviarNombre(campo, 1) && titulo != campo)
            nueva += QStringLiteral(" AS ") + Entrecomillar(titulo);
    }
    item->setText(nueva);
    // 6.
    const QString nuevaBase = AntesDe(nueva, QStringLiteral(" AS "));
    for (TListBox *l : {LBOrdenacion, LBGrupos, LBSumatorios}) {
        QStringList items = l->Items();
        bool cambio = false;
        for (QString &e : items)
            if (AntesDe(e, QStringLiteral(" AS ")) == nuevaBase && e != nueva) {
                e = nueva;
                cambio = true;
            }
        if (cambio) l->SetItems(items);
    }
    ActualizarSentencia(QStringLiteral("Forzado"));
}

// ---- The format page -----------------------------------------------------------------------

void TfGENECINF::SGFormatoColumnasMouseUp()
{
    for (int i = 0; i < SGFormatoColumnas->ColCount(); ++i) SGFormatoColumnas->SetCells(i, 2, QStringLiteral("Formato"));
}

void TfGENECINF::AutoajusteClick()
{
    QString respuesta = OrientacionApaisada->isChecked() ? QStringLiteral("277") : QStringLiteral("190");
    PreguntaSegunSilencio(QStringLiteral("Introduzca la anchura máxima para el ajuste: "), respuesta);
    bool ok = false;
    int milimetros = respuesta.trimmed().toInt(&ok);
    if (!ok) milimetros = 0;
    QList<int> anchos;
    for (int i = 0; i < SGFormatoColumnas->ColCount(); ++i)
        anchos << (SGFormatoColumnas->isColumnHidden(i) ? -1 : SGFormatoColumnas->columnWidth(i));
    const QList<int> nuevos = AjustarAnchos(anchos, milimetros, PixelesPorMilimetro);
    for (int i = 0; i < nuevos.size(); ++i)
        if (nuevos.at(i) != -1) SGFormatoColumnas->setColumnWidth(i, nuevos.at(i));
    PaintBox1->update();
}

void TfGENECINF::DibujarReglaColumnas(QPaintEvent *)
{
    QPainter lienzo(PaintBox1);
    QFont fuente(QStringLiteral("Sans Serif"));
    fuente.setPixelSize(fGENEINIC ? fGENEINIC->ScaleValue(7) : 7);
    fuente.setStyleHint(QFont::SansSerif);
    lienzo.setFont(fuente);
    const int ppm = PixelesPorMilimetro;
    const int papel = (OrientacionApaisada->isChecked() ? 297 : 210) * ppm;
    const QPalette paleta = PaintBox1->palette();
    const int alto = PaintBox1->height();
    lienzo.fillRect(QRect(0, 0, papel, alto), paleta.color(QPalette::Base));
    lienzo.fillRect(QRect(papel, 0, qMax(0, PaintBox1->width() - papel), alto), paleta.color(QPalette::Button));
    lienzo.setPen(paleta.color(QPalette::WindowText));
    const int largo = fGENEINIC ? fGENEINIC->ScaleValue(13) : 13;
    for (int mm = 0; mm <= 400; ++mm) {
        const int x = mm * ppm;
        if (x > PaintBox1->width()) break;
        const int h = mm % 10 == 0 ? largo : mm % 5 == 0 ? 5 : 2;
        lienzo.drawLine(x, 0, x, h - 1);
        if (mm % 10 == 0)
            lienzo.drawText(x + 2, largo, mm == 0 ? QStringLiteral("cm") : QString::number(mm / 10));
    }
}
