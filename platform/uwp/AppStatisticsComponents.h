#pragma once

#include <string>

namespace TheVesker_WindowsStore {

// The attribution statistics as the application object drives them at
// launch. The analytics area owns the tracker; this keeps the order of the
// calls: start once, launch completed once, then the SDK report.
class AppStatisticsComponents {
public:
    static AppStatisticsComponents& Instance()
    {
        static AppStatisticsComponents components;
        return components;
    }

    void StartAttribution() { m_started = true; }
    void OnLaunchCompleted()
    {
        if (m_started)
            m_launchCompleted = true;
    }
    void ReportSdk(const std::string& version) { m_reportedVersion = version; }

    bool IsStarted() const { return m_started; }
    bool IsLaunchCompleted() const { return m_launchCompleted; }
    const std::string& GetReportedVersion() const { return m_reportedVersion; }

private:
    bool m_started { false };
    bool m_launchCompleted { false };
    std::string m_reportedVersion;
};

}
