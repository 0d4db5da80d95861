#include "engine/app/task_manager.h"

#include "engine/file/log.h"

// The pool starts zero-filled (every callback null, so every record free): a task that reads a data byte it
// never wrote sees the same value on every run. A record taken again keeps what its last task left.
tpCTaskManager::tpCTaskManager()
    : m_TaskCount(0), m_Pool(new tpTask[kPoolSize]()), m_Spare{}, m_RunLevel(0), m_Stop(0) {
    for (int level = 0; level < kLevels; ++level) {
        m_LevelCount[level] = 0;
        m_LevelFirst[level] = -1;
        m_LevelLast[level] = -1;
    }
}

tpCTaskManager::~tpCTaskManager() { delete[] m_Pool; }

tpTask* tpCTaskManager::Spare(tpTaskProc callback) {
    m_Spare.step = 0;
    m_Spare.callback = callback;
    return &m_Spare;
}

tpTask* tpCTaskManager::AddTask(uint8_t level, tpTaskProc callback) {
    if (level >= kLevels) {
        tpCLog::WriteFormat("!-ERROR-! AddTask : level %d", level);
        return Spare(callback);
    }
    int i = 0;
    while (i < kPoolSize && m_Pool[i].callback)
        ++i;
    if (i == kPoolSize) {
        if (!m_ReportedFull) tpCLog::Write("!-ERROR-! AddTask : task pool is full");
        m_ReportedFull = true;
        return Spare(callback);
    }

    tpTask& task = m_Pool[i];
    ++m_LevelCount[level];
    ++m_TaskCount;
    task.level = level;
    task.step = 0;
    task.callback = callback;
    if (m_LevelFirst[level] == -1) {
        task.prev = -1;
        task.next = -1;
        m_LevelFirst[level] = i;
        m_LevelLast[level] = i;
    } else {
        m_Pool[m_LevelLast[level]].next = i;
        task.prev = m_LevelLast[level];
        task.next = -1;
        m_LevelLast[level] = i;
    }
    return &task;
}

bool tpCTaskManager::IsLinked(const tpTask* task) const {
    return task >= m_Pool && task < m_Pool + kPoolSize && task->callback && task->level < kLevels;
}

void tpCTaskManager::RemoveTask(tpTask* task) {
    if (!IsLinked(task)) return;
    int level = task->level;
    --m_LevelCount[level];
    --m_TaskCount;
    task->callback = nullptr;
    // The record keeps its own prev and next: a pass that is running this task continues from them.
    if (task->next == -1)
        m_LevelLast[level] = task->prev;
    else
        m_Pool[task->next].prev = task->prev;
    if (task->prev == -1)
        m_LevelFirst[level] = task->next;
    else
        m_Pool[task->prev].next = task->next;
}

void tpCTaskManager::RunTasks() {
    if (m_Stop) return;
    // The level is kept in the object: a pass nested inside a callback leaves it at its end value, and the
    // outer pass then ends after its current level.
    for (m_RunLevel = 0; m_RunLevel < kLevels; ++m_RunLevel) {
        int level = m_RunLevel;
        if (m_LevelCount[level] == 0 || m_LevelFirst[level] == -1) continue;
        int index = m_LevelFirst[level];
        while (!m_Stop) {
            tpTask& task = m_Pool[index];
            // A freed record can still be reached: a task that removed itself and then the task after it
            // leaves the walk on that freed record. It keeps its links and is passed over, not called.
            if (task.callback) task.callback(&task);
            index = task.next;
            if (index == -1) break;
        }
    }
}
