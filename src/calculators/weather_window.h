// "Airport weather" window (menu entry 17): the current METAR or TAF report of
// one ICAO location, fetched from the weather server.
#pragma once

#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/calcwindow.h"
#include "app/picture_box.h"
#include "net/weather.h"

namespace tirvolo {

class WeatherWindow : public CalcWindow {
    Q_OBJECT
public:
    WeatherWindow();

    // Empties the recording time and the report box.
    void ClearData() override;

    // The last report fetched or failed (status 0 with its texts, or the error).
    const WeatherReport& LastReport() const { return lastReport_; }

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void FormUnload() override;
    // "Get Data".
    void Calculate() override;

    // Runs after every fetch, once the report or the error is shown. Further
    // views of the report (placed in ReportDetails) hook in here.
    virtual void ReportShown(const WeatherReport& report) { (void)report; }
    // An empty layout below the report box, for further views of the report.
    QVBoxLayout* ReportDetails() const { return reportDetails_; }

private:
    void LocationChange();
    void SetFetching(bool fetching);
    // Below the report: one row per group with its meaning in plain English
    // (the groups of a trend or change period under its row), and the flight
    // category of a METAR on its colour (none for a report that is not
    // current). Empty after a failure.
    void ShowDecoded(const WeatherReport& report, bool current);
    void ShowTimeline(const WeatherReport& report);

    QLineEdit* inboxICAO = nullptr;
    QButtonGroup* OptW = nullptr;
    QPushButton* CmdGetWeather = nullptr;
    QLabel* LblR = nullptr;
    // How old the report is ("observed 2 h 10 min ago"), with a warning in
    // dark red when it is not current.
    QLabel* LblAge = nullptr;
    QPlainTextEdit* TextWeather = nullptr;
    QVBoxLayout* reportDetails_ = nullptr;
    QTreeWidget* TreeDecoded = nullptr;
    QLabel* LblCategory = nullptr;
    // A TAF's periods (a METAR's trend) on a time line coloured by flight
    // category; blank after a failure or for a report without periods.
    PictureBox* PictTimeline = nullptr;

    bool fetching_ = false;
    WeatherReport lastReport_;
};

}  // namespace tirvolo
