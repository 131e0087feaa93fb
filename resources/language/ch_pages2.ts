<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>QLabel</name>
    <message>
        <source>Echo-A Rep</source>
        <translation>回声A次数</translation>
    </message>
    <message>
        <source>Echo-A Dly</source>
        <translation>回声A延时</translation>
    </message>
    <message>
        <source>Echo-A Vol</source>
        <translation>回声A音量</translation>
    </message>
    <message>
        <source>Echo-B Vol</source>
        <translation>回声B音量</translation>
    </message>
    <message>
        <source>Echo-B H_Cut</source>
        <translation>回声B高切</translation>
    </message>
    <message>
        <source>Echo-B L/R</source>
        <translation>回声B L/R</translation>
    </message>
    <message>
        <source>Echo-B Rep</source>
        <translation>回声B次数</translation>
    </message>
    <message>
        <source>Echo-B Dly</source>
        <translation>回声B延时</translation>
    </message>
    <message>
        <source>Echo Rep</source>
        <translation>回声次数</translation>
    </message>
    <message>
        <source>Echo Dly</source>
        <translation>回声延时</translation>
    </message>
    <message>
        <source>Echo Vol</source>
        <translation>回声音量</translation>
    </message>
    <message>
        <source>REV Vol</source>
        <translation>混响音量</translation>
    </message>
    <message>
        <source>REV 1 Time</source>
        <translation>混响时间1</translation>
    </message>
    <message>
        <source>REV 2 Time</source>
        <translation>混响时间2</translation>
    </message>
    <message>
        <source>REV 3 Time</source>
        <translation>混响时间3</translation>
    </message>
    <message>
        <source>REV Dly</source>
        <translation>混响延时</translation>
    </message>
    <message>
        <source>REV H_Cut1</source>
        <translation>混响高切1</translation>
    </message>
    <message>
        <source>REV H_Cut2</source>
        <translation>混响高切2</translation>
    </message>
    <message>
        <source>C Music Vol:</source>
        <translation>音乐到中置音量：</translation>
    </message>
    <message>
        <source>C MIC Vol:</source>
        <translation>话筒到中置音量：</translation>
    </message>
    <message>
        <source>EFF IN C:</source>
        <translation>效果到中置开关：</translation>
    </message>
</context>
<context>
    <name>CentreOut</name>
    <message>
        <source>C Music Vol:</source>
        <translation>音乐到中置音量：</translation>
    </message>
    <message>
        <source>C MIC Vol:</source>
        <translation>话筒到中置音量：</translation>
    </message>
    <message>
        <source>EFF IN C:</source>
        <translation>效果到中置开关：</translation>
    </message>
</context>
<context>
    <name>mode_effect1</name>
    <message>
        <source>Echo-A Rep</source>
        <translation>回声A次数</translation>
    </message>
    <message>
        <source>Echo-A Dly</source>
        <translation>回声A延时</translation>
    </message>
    <message>
        <source>Echo-A Vol</source>
        <translation>回声A音量</translation>
    </message>
    <message>
        <source>Echo-B Vol</source>
        <translation>回声B音量</translation>
    </message>
    <message>
        <source>Echo-B H_Cut</source>
        <translation>回声B高切</translation>
    </message>
    <message>
        <source>Echo-B L/R</source>
        <translation>回声B L/R</translation>
    </message>
    <message>
        <source>Echo-B Rep</source>
        <translation>回声B次数</translation>
    </message>
    <message>
        <source>Echo-B Dly</source>
        <translation>回声B延时</translation>
    </message>
</context>
<context>
    <name>mode_effect2</name>
    <message>
        <source>Echo Rep</source>
        <translation>回声次数</translation>
    </message>
    <message>
        <source>Echo Dly</source>
        <translation>回声延时</translation>
    </message>
    <message>
        <source>Echo Vol</source>
        <translation>回声音量</translation>
    </message>
    <message>
        <source>REV Vol</source>
        <translation>混响音量</translation>
    </message>
    <message>
        <source>REV 1 Time</source>
        <translation>混响时间1</translation>
    </message>
    <message>
        <source>REV 2 Time</source>
        <translation>混响时间2</translation>
    </message>
    <message>
        <source>REV 3 Time</source>
        <translation>混响时间3</translation>
    </message>
    <message>
        <source>REV Dly</source>
        <translation>混响延时</translation>
    </message>
    <message>
        <source>REV H_Cut1</source>
        <translation>混响高切1</translation>
    </message>
    <message>
        <source>REV H_Cut2</source>
        <translation>混响高切2</translation>
    </message>
</context>
</TS>
