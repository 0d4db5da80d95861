// The task scheduler: a fixed pool of task records, run level by level (0 to 9) once per tick; within a level
// the tasks run in the order they were added.
#pragma once

#include <cstdint>

struct tpTask;
typedef void (*tpTaskProc)(tpTask* task);

struct tpTask {
    uint8_t level;       // 0 to 9
    uint8_t step;        // the task's own step number; 0 when added
    int32_t prev;        // pool index of the previous task of the level, -1 for none
    int32_t next;        // pool index of the next task of the level, -1 for none
    tpTaskProc callback; // null marks a free record
    uint8_t data[128];   // owned by the task; not cleared when the record is taken
};

class tpCTaskManager {
public:
    static constexpr int kLevels = 10;
    static constexpr int kPoolSize = 1024;

    tpCTaskManager();
    ~tpCTaskManager();
    tpCTaskManager(const tpCTaskManager&) = delete;
    tpCTaskManager& operator=(const tpCTaskManager&) = delete;

    // Appends a task to a level. When the pool is full, or the level is not 0..9, the spare record comes
    // back: it is never linked and never run.
    tpTask* AddTask(uint8_t level, tpTaskProc callback);
    // Unlinks and frees a linked record; any other record is left alone.
    void RemoveTask(tpTask* task);
    // One pass over all levels; nothing while the stop flag is set.
    void RunTasks();

    int32_t m_TaskCount;
    int32_t m_LevelCount[kLevels];
    int32_t m_LevelFirst[kLevels];
    int32_t m_LevelLast[kLevels];
    tpTask* m_Pool;
    tpTask m_Spare;
    int32_t m_RunLevel;
    uint8_t m_Stop;

private:
    bool IsLinked(const tpTask* task) const;
    tpTask* Spare(tpTaskProc callback);

    bool m_ReportedFull = false; // the first loss to a full pool is logged, the rest not
};
