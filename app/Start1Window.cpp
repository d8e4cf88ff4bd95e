/*
 * Builds the fixed-size launcher window from which each calculation is opened. The constructor
 * places the images, reference texts, limits and five radio buttons on the content widget at fixed
 * positions through the Form kit helpers. It keeps as members only the widgets later code reads or
 * changes: the radio buttons, the limits label and the two buttons. "next" opens the calculation
 * window of the checked radio button through showShared, while "definitions" opens the shared
 * Definitions window without any choice.
 */
#include "app/Start1Window.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "forms/Definitions.h"
#include "forms/HomogenizationWindow.h"
#include "forms/PressureWindow.h"
#include "forms/TemperatureWindow.h"
#include "forms/ThermodynamicsWindow.h"
#include "forms/VolumeWindow.h"
#include "forms/kit/Controls.h"

using namespace Form;

Start1Window::Start1Window(QWidget* parent)
    : FormWindow(QStringLiteral("Start"), QSize(540, 580), Sizing::Fixed, parent) {
  QWidget* w = content();
  canvas(w, "Canvas6", QStringLiteral("Logo10.jpg"), QRect(0, 0, 354, 74));
  label(w, "Label1", QStringLiteral("modification 04/2025"), QRect(387, 30, 130, 20), 12);
  line(w, "Line1", 0, 540, 74);
  label(w, "StaticText2", QStringLiteral("Kestrin ZIZO"), QRect(200, 100, 140, 30), 24);
  label(w, "StaticText1", QStringLiteral("Software Package Varnel"), QRect(172, 142, 207, 25), 18);
  QLabel* reference =
      label(w, "StaticText3",
            QStringLiteral("J. M. H. Levelt-Sengers, R. Kamgar-Parsi, F. W. Balfour, J. V. Sengers (1983) "
                           "Thermodynamic Properties of Steam in the Critical Region. J. Phys. Chem. Ref. "
                           "Data, vol. 12, 1-28.\r\r"),
            QRect(20, 190, 510, 40), 12);
  // Word wrap with top-left alignment lets the long reference flow over two lines within its 510
  // by 40 box.
  reference->setWordWrap(true);
  reference->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label(w, "StaticText21", QStringLiteral("Critical Properties pure H2O:"), QRect(20, 235, 180, 25), 14);
  label(w, "StaticText19", QStringLiteral("Equation:"), QRect(350, 235, 80, 25), 14);
  canvas(w, "Canvas7", QStringLiteral("criticals.JPG"), QRect(20, 265, 191, 82));
  canvas(w, "Canvas8", QStringLiteral("reduced.JPG"), QRect(260, 265, 249, 80));
  // This label is kept as a member because Event_Activate rewrites its text.
  StaticText20 =
      label(w, "StaticText20", QStringLiteral("Limits: 643 - 695 K, 200 - 420 kg/m3"), QRect(150, 360, 250, 25), 14);
  // Only the text colour changes; the rest of the label's palette stays as it was.
  QPalette red = StaticText20->palette();
  red.setColor(QPalette::WindowText, QColor(255, 38, 0));
  StaticText20->setPalette(red);
  line(w, "Line2", 20, 510, 390);
  label(w, "Label2", QStringLiteral("Calculation procedure:"), QRect(20, 400, 180, 25), 16);
  Pressures = radio(w, "Pressures", QStringLiteral("Pressure"), QRect(210, 405, 100, 20), 14);
  MolarVolumes = radio(w, "MolarVolumes", QStringLiteral("Molar Volume"), QRect(210, 435, 130, 20), 14);
  Temperatures = radio(w, "Temperatures", QStringLiteral("Temperature"), QRect(210, 465, 125, 20), 14);
  Homogenisation = radio(w, "Homogenisation", QStringLiteral("Homogenization (LV)"), QRect(210, 495, 153, 20), 14);
  Thermodynamics =
      radio(w, "Thermodynamics", QStringLiteral("Thermodynamics (U, H, S, A, Cp, Cv)"), QRect(210, 525, 260, 20), 14);
  // Placed just below the Thermodynamics button, this label reads as the second line of that
  // choice.
  label(w, "Label01", QStringLiteral("(chemical potential)"), QRect(340, 541, 128, 25), 14);
  PushButton1 = button(w, "PushButton1", QStringLiteral("next"), QRect(20, 530, 65, 25), 14);
  // The definitions of the thermodynamic functions, also without a calculation.
  DefinitionsButton = button(w, "DefinitionsButton", QStringLiteral("definitions"), QRect(95, 530, 90, 25), 14);
  setDefaultButton(PushButton1);
  connect(DefinitionsButton, &QPushButton::clicked, this, [] { showShared<Definitions>(); });

  connect(PushButton1, &QPushButton::clicked, this, &Start1Window::PushButton1_Action);
  // This runs once at construction, so the limits show the superscript ³ from the start.
  Event_Activate();
}

void Start1Window::Event_Activate() {
  StaticText20->setText(QStringLiteral("Limits: 643 - 695 K, 200 - 420 kg/m\u00B3"));
}

void Start1Window::PushButton1_Action() {
  // Each choice is tested on its own; the group is exclusive, so at most one opens.
  if (MolarVolumes->isChecked()) showShared<VolumeWindow>();
  if (Pressures->isChecked()) showShared<PressureWindow>();
  if (Temperatures->isChecked()) showShared<TemperatureWindow>();
  if (Homogenisation->isChecked()) showShared<HomogenizationWindow>();
  if (Thermodynamics->isChecked()) showShared<ThermodynamicsWindow>();
}
