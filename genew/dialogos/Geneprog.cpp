#include "genew/dialogos/Geneprog.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"

#include "ui_Geneprog.h"

#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QPalette>
#include <QStatusBar>
#include <QTimer>

namespace {

constexpr int kAnchoMinimo = 330;
constexpr int kMargenTexto = 40;
constexpr int kMargenPanel = 20;
constexpr int kAlto = 78;
constexpr int kAlturaSobreElPie = 150;
constexpr int kAnchoPanelEstado = 50;

int Escalado(int valor)
{
    return fGENEINIC ? fGENEINIC->ScaleValue(valor) : valor;
}

// The program's main window: the one the routines know, else the one of the MDI area.
const QWidget *VentanaPrincipal()
{
    if (const QWidget *principal = generuti::FormularioPrincipal()) return principal;
    return TForm::MDIArea() ? TForm::MDIArea()->window() : nullptr;
}

} // namespace

TfGENEPROG::TfGENEPROG(QObject *Owner) : TForm(Owner, TFormStyle::fsStayOnTop), ui(new Ui::TfGENEPROG)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setCursor(Qt::WaitCursor);
    Panel1 = ui->Panel1;
    PanelProgreso = ui->PanelProgreso;
    PanelProgreso->setBackgroundRole(QPalette::Base);
    EditProgreso = ui->EditProgreso;
    StatusBar1 = ui->StatusBar1;
    auto *panelEstado = new QLabel(StatusBar1);
    panelEstado->setObjectName(QStringLiteral("PanelEstado"));
    panelEstado->setFixedWidth(kAnchoPanelEstado);
    StatusBar1->addWidget(panelEstado);
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, EditProgreso, qOverload<>(&QWidget::repaint));
    Timer->start();
    SetKeyPreview(true);
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnShow = [this](QObject *) {
        if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
    };
    OnActivate = [this](QObject *) { repaint(); };
    if (fGENEINIC) fGENEINIC->ConfigurarForm(this);
    Create();
}

TfGENEPROG::~TfGENEPROG()
{
    delete ui;
}

void TfGENEPROG::EditProgresoChange()
{
    if (!EditProgreso) return;
    EditProgreso->adjustSize();
    const int anchoTexto = EditProgreso->width();
    int ancho = Escalado(kAnchoMinimo);
    if (Escalado(kMargenTexto) + anchoTexto > ancho) ancho = Escalado(kMargenTexto) + anchoTexto;
    const int alto = Escalado(kAlto);
    const int altoEstado = StatusBar1->sizeHint().height();
    Panel1->setGeometry(0, 0, ancho, alto - altoEstado);
    const int margen = Escalado(kMargenPanel) / 2;
    PanelProgreso->setGeometry(margen, margen, ancho - Escalado(kMargenPanel), alto - altoEstado - 2 * margen);
    EditProgreso->move((PanelProgreso->width() - anchoTexto) / 2, (PanelProgreso->height() - EditProgreso->height()) / 2);
    StatusBar1->setGeometry(0, alto - altoEstado, ancho, altoEstado);
    int izquierda = x();
    int arriba = y();
    if (const QWidget *principal = VentanaPrincipal()) {
        arriba = principal->y() + principal->height() - alto - Escalado(kAlturaSobreElPie);
        izquierda = principal->x() + (principal->width() - ancho) / 2;
    }
    setFixedSize(ancho, alto);
    move(izquierda, arriba);
}

void TfGENEPROG::FormKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key != Qt::Key_Escape) return;
    // The key is the window's: the kernel's standard Escape, which cancels the listing
    // whatever was answered, must not see it.
    Key = 0;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("El listado será cancelado a continuación. ¿Desea continuar con el listado?"),
                              QStringLiteral("NO"), respuesta);
    ListadoCancelado = respuesta != QLatin1String("SI");
}
