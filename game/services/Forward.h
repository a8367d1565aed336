#pragma once

namespace Kest {

class Statistics;
class StatisticsListener;

}
