#pragma once

#include <memory>

#include "data/CityDef.h"
#include "data/TSVParser.h"

/// One row of the table "LevelsCONTROL": a kind of level. Level numbers reach a definition
/// through the mapping rules of Levels, never by index.
class LevelDef {
 public:
  /// Target of the mapping rules.
  int id = -1;
  /// The city whose scene, buildings and traffic the level uses.
  CityDef::CityType city = CityDef::CityType::CITY;
  /// Speed range of the player's car (world units per second).
  int maxSpeed = 50;
  int minSpeed = 20;
  /// Road units from start to finish (one unit is 8 world units).
  int length = 80;
  /// Distance between successive traffic rows; 0 or less means no traffic.
  int trafficSpacing = 40;
  int coinReward = 1;
  /// Traffic speed as a multiple of minSpeed.
  float trafficSpeed = 1.1f;
  /// Height scale of the car model at lowest and highest speed.
  float minHeight = 1.0f;
  float maxHeight = 1.5f;
  /// Forward placement of the car at lowest and highest speed.
  float minSpeedOffset = 1.0f;
  float maxSpeedOffset = 1.0f;
  float minimumWidthSpeed = 0.6f;
  float slowModelWidth = 1.0f;
  float fastModelWidth = 0.4f;
  float shadowWidth = 0.8f;
  /// Range of road units between obstacles; 0 or less in either switches obstacles off.
  int minDistanceBetweenObstacles = 0;
  int maxDistanceBetweenObstacles = 0;
  /// Chance that a traffic car is faster than the base, and by how much at most.
  float trafficPercentage = 0.3f;
  float speedDifferenceInPercent = 0.2f;
  /// Coins per second of fast driving, and the fraction of maxSpeed that counts as fast.
  float speedReward = 1.0f;
  float speedThreshold = 0.9f;
  /// Coins offered at the level end.
  int finishReward = 1;
  float bendsAmplitude = 0.0f;
  float bendsLoop = 100.0f;
  float bendsOffset = 0.0f;
  /// Spacing of reward coins (world units) and period of their sideways curve (road units).
  float coinsDistance = 2.0f;
  float coinsLoop = 100.0f;
  /// Fraction of minSpeed the car slows to after a bump.
  float safeSpeed = 0.25f;

  /// Row parser: drops rows whose ENABLED is not true or whose ID is negative; reads CITY; adds
  /// the row's mapping rule (CONDITION, RESOLVE) to the payload, a std::vector<Levels::LevelMap>
  /// (see Levels::ParseRule); then reads the level columns. HEIGHT and SPEED_OFFSET need a
  /// comma, DistanceBetweenObstacles strict integers: otherwise TableError.
  static std::shared_ptr<const LevelDef> Parse(const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict,
                                               const TSVParser::Header& dict, void* payload,
                                               const TSVParser::List<const LevelDef>& previous);
};
