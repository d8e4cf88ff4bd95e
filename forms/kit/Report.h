// A window on paper: its inputs and results (or its table, or its chart)
// under a head that names the program and its version, the equation, the
// temperature scale, the units and the date, laid out on A4 or Letter. Print…
// goes through the platform's print dialog; Export PDF… writes a PDF file.
#pragma once

#include <QPageSize>
#include <QString>

class QPagedPaintDevice;

namespace Form {

class FormWindow;

namespace Report {

// The paper of the desktop's locale: Letter where US measures are used, A4 elsewhere.
QPageSize::PageSizeId defaultPaper();
// Draws the report of window on device, page after page.
void draw(FormWindow* window, QPagedPaintDevice& device);
// Writes the report of window to a PDF file at path, whole or not at all;
// false, with error set, when it cannot be written.
bool writePdf(FormWindow* window, const QString& path, QPageSize::PageSizeId paper, QString* error);

// File > Print… and File > Export PDF… of window.
void printWindow(FormWindow* window);
void exportPdf(FormWindow* window);

}  // namespace Report

}  // namespace Form
